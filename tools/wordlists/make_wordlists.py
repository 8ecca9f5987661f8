#!/usr/bin/env python3
"""Makes data/words/easy.txt and hard.txt: five-letter Polish nouns, upper case,
without diacritics, best words first.

Candidates are the nominative singular base forms of nouns in the morfologik
dictionary, kept only where hunspell-pl lists the same word with a noun
declension flag and Debian's wpolish has it too. Each is ranked by five kinds
of evidence of how much it is used: film subtitles, the running text of the
Polish fortunes, the English-Polish dictionary, the thesaurus and the senses of
the Polish-English dictionary made from Wiktionary. Concrete
things (the thesaurus' broader terms lead to a physical object) go to the easy
list first. The hand review lives in two files beside this script:
blocklist.txt (words removed, with the reason) and levels.txt (words moved
between the lists).

Usage: make_wordlists.py --sources DIR [--out DIR] [--review FILE]
(DIR is what fetch_sources.sh fills; make.sh runs both.)
"""

import argparse
import collections
import os
import statistics
import sys

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
import sources  # noqa: E402
from morfologik_fsa import Dictionary, read_jar  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

MISSING_SOURCES = 77  # the exit status when a source is not there (a test skips on it)

EASY_MIN, HARD_MIN = 890, 299   # records the game reads from each file
EASY_SIZE, HARD_SIZE = 900, 310  # a small margin past them

# hunspell-pl affix classes that decline nouns: on the words that morfologik
# tags, each of these stands almost only on nouns (the others on verbs or adjectives).
NOUN_FLAGS = set('ACDKLMNOPQRSTUVWZafilmnopqstuwz')

STRIP = str.maketrans('ąćęłńóśźż', 'acelnoszz')
POLISH_LETTERS = set('abcdefghijklmnoprstuwyz')  # no q, v, x: those mark loanwords

# How much each source counts in the rank: what people say weighs most.
WEIGHTS = {'subtitles': 3, 'fortunes': 1, 'dictionary': 2, 'thesaurus': 1, 'wiktionary': 1}

# Sources that take a word in by themselves; the others only rank (and a
# review placement takes in a word that only they know).
ADMITTING = ('subtitles', 'dictionary')

# Thesaurus labels that keep a word the subtitles do not know out of the easy
# list, when most of the entries naming it give one of them.
BOOKISH = ('książk.', 'przestarz.', 'specjalist.', 'poet.', 'oficj.')
# Broader terms that make a word a concrete thing; the easy list takes such
# words as if they ranked CONCRETE_LEAD higher.
CONCRETE = {'obiekt fizyczny', 'konkret', 'materia', 'organizm', 'artefakt', 'substancja'}
CONCRETE_DEPTH = 12
CONCRETE_LEAD = 0.08


def stripped(word):
    return word.translate(STRIP).upper()


def read_table(name, allowed=None):
    """WORD and its note from a review file; # starts a comment line."""
    table = {}
    with open(os.path.join(HERE, name), encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith('#'):
                continue
            word, _, note = line.partition(' ')
            note = note.strip()
            where = f'{name}:{number}'
            if word in table:
                sys.exit(f'{where}: {word} listed twice')
            if not note or (allowed and note not in allowed):
                sys.exit(f'{where}: {word} needs ' + (' or '.join(allowed) if allowed else 'a reason'))
            table[word] = note
    return table


def candidates(entries, noun_stems, wpolish):
    """Lower-case nouns whose nominative singular is their base form, by stripped word."""
    found = collections.defaultdict(set)
    for form, lemma, tags in entries:
        if form != lemma or form != form.lower():
            continue
        if not any(t.startswith('subst:sg:nom') for t in tags):
            continue
        letters = set(form.translate(STRIP))
        if len(form) != 5 or not letters <= POLISH_LETTERS:
            continue
        if form in noun_stems and form in wpolish:
            found[stripped(form)].add(form)
    return found


class Lemmas:
    """Sums what a source says of word forms over the noun lemmas morfologik
    finds for them. A form read as several lemmas is split between them in
    proportion to what an even split of all the source's forms gives each, so
    that a rare lemma whose forms look like a common word's (kluba, forms of
    klub) does not live on that word. Gerund readings are left out: where a
    gerund is also a noun (życie), its forms are that noun's."""

    def __init__(self, dictionary):
        self._dictionary = dictionary
        self._readings = {}

    def _lemmas(self, form):
        if form not in self._readings:
            readings = [(lemma, tags) for lemma, tags in self._dictionary.analyse(form)
                        if not all(t.startswith('ger:') for t in tags)]
            nouns = {lemma for lemma, tags in readings if any(t.startswith('subst:') for t in tags)}
            self._readings[form] = (sorted({lemma for lemma, _ in readings}), nouns)
        return self._readings[form]

    def scores(self, forms):
        weighted = []
        for form, weight in forms:
            lemmas, nouns = self._lemmas(form)
            if lemmas:
                weighted.append((weight, lemmas, nouns))
        even = collections.Counter()
        for weight, lemmas, _ in weighted:
            for lemma in lemmas:
                even[lemma] += weight / len(lemmas)
        score = collections.Counter()
        for weight, lemmas, nouns in weighted:
            total = sum(even[lemma] for lemma in lemmas)
            for lemma in lemmas:
                if lemma in nouns:
                    score[lemma] += weight * even[lemma] / total
        return score


def evidence(dictionary, fetched):
    """Per source, a score for each lemma (0 where the source says nothing of it)."""
    lemmas = Lemmas(dictionary)
    thesaurus = sources.Thesaurus(fetched)
    return {
        'subtitles': lemmas.scores(sources.subtitle_forms(fetched)),
        'fortunes': lemmas.scores(sources.fortune_forms()),
        'dictionary': lemmas.scores(sources.dictionary_forms()),
        'thesaurus': collections.Counter(thesaurus.score),
        'wiktionary': collections.Counter(sources.wiktionary_senses()),
    }, thesaurus


def ranked(forms, scores, review_order):
    """forms best first, with each one's rank value from 0 to 1: per source, the
    share of the forms it places lower (0 where it says nothing), weighted. Ties
    (words only one dictionary knows) keep the order of the review file."""
    value = collections.Counter()
    for source, score in scores.items():
        counts = sorted(score[f] for f in forms)
        lower, at = {}, 0
        for i, s in enumerate(counts):
            if i == 0 or s != counts[i - 1]:
                at = i
            lower[s] = at
        for f in forms:
            if score[f] > 0:
                value[f] += WEIGHTS[source] * lower[score[f]] / len(forms)
    total = sum(WEIGHTS.values())
    last = len(review_order)
    order = sorted(forms, key=lambda f: (-value[f], -scores['subtitles'][f],
                                         review_order.get(stripped(f), last), f))
    return order, {f: value[f] / total for f in forms}


def is_concrete(thesaurus, form):
    return bool(CONCRETE & thesaurus.broader(form, CONCRETE_DEPTH).keys())


def build(fetched, review_path):
    lost = sources.missing(fetched)
    if lost:
        print('not installed (see data/words/README.md): ' + ' '.join(lost), file=sys.stderr)
        sys.exit(MISSING_SOURCES)
    dictionary = Dictionary(sources.checked('morfologik', read_jar(sources.MORFOLOGIK_JAR)))
    entries = list(dictionary.entries(5))
    found = candidates(entries, sources.hunspell_noun_stems(NOUN_FLAGS), sources.wpolish_words())
    scores, thesaurus = evidence(dictionary, fetched)
    blocked = read_table('blocklist.txt')
    levels = read_table('levels.txt', ('easy', 'hard'))

    for name, table in (('blocklist.txt', blocked), ('levels.txt', levels)):
        for word in table:
            if word not in found:
                sys.exit(f'{name}: {word} is not a candidate noun')
    for word in blocked.keys() & levels.keys():
        sys.exit(f'{word} is both blocked and placed in levels.txt')

    # One Polish word per stripped spelling: the best ranked wins.
    review_order = {word: i for i, word in enumerate(levels)}
    order, value = ranked(sorted(f for forms in found.values() for f in forms), scores, review_order)
    place = {f: i for i, f in enumerate(order)}
    chosen = {word: min(forms, key=place.get) for word, forms in found.items()}
    order, value = ranked(sorted(chosen.values()), scores, review_order)
    rank = {stripped(f): i + 1 for i, f in enumerate(order)}
    for word in levels:
        if not value[chosen[word]]:
            sys.exit(f'levels.txt: no source knows {word}; the game plays only words with evidence')

    # Easy: the best ranked words that are neither bookish nor placed in the hard
    # list, concrete things first. Hard: the best ranked of the rest. Only the
    # subtitles and the English-Polish dictionary take a word in by themselves:
    # the thesaurus gives insults many synonyms, the fortunes are a few crowds' jokes.
    usable = [stripped(f) for f in order if stripped(f) not in blocked and
              (stripped(f) in levels or any(scores[s][f] for s in ADMITTING))]
    bookish = {w for w in usable if not scores['subtitles'][chosen[w]] and
               thesaurus.label_share(chosen[w], BOOKISH) >= 0.5}
    concrete = {w for w in usable if is_concrete(thesaurus, chosen[w])}

    def easy_key(word):
        return -(value[chosen[word]] + (CONCRETE_LEAD if word in concrete else 0))
    may_be_easy = [w for w in usable if levels.get(w) == 'easy' or
                   (levels.get(w) is None and w not in bookish)]
    placed = [w for w in may_be_easy if levels.get(w) == 'easy']
    free = sorted((w for w in may_be_easy if w not in placed), key=easy_key)
    easy = set(placed + free[:max(0, EASY_SIZE - len(placed))])
    hard = [w for w in usable if w not in easy and levels.get(w) != 'easy'][:HARD_SIZE]
    easy = [w for w in usable if w in easy]
    if review_path:  # also when the lists come out short, to see what is left
        write_review(review_path, entries, order, chosen, scores, rank, thesaurus,
                     concrete, blocked, levels, easy, hard)
    if len(easy) < EASY_MIN or len(hard) < HARD_MIN:
        sys.exit(f'too few words: {len(easy)} easy (need {EASY_MIN}), {len(hard)} hard (need {HARD_MIN})')
    report(easy, hard, rank, scores, chosen)
    return easy, hard


def report(easy, hard, rank, scores, chosen):
    """The figures of data/words/README.md, for the words the game reads."""
    for name, words, played in (('easy', easy, EASY_MIN), ('hard', hard, HARD_MIN)):
        words = words[:played]
        sourced = [w for w in words if any(s[chosen[w]] > 0 for s in scores.values())]
        counted = collections.Counter(sum(s[chosen[w]] > 0 for s in scores.values()) for w in words)
        print(f'{name}: {len(sourced)} of {played} played words with evidence; median rank '
              f'{statistics.median(rank[w] for w in words):.0f}; by number of sources: '
              + ', '.join(f'{n}: {counted[n]}' for n in sorted(counted)), file=sys.stderr)


def write_review(path, entries, order, chosen, scores, rank, thesaurus, concrete,
                 blocked, levels, easy, hard):
    """Every candidate with what the sources say of it, for the hand review."""
    readings = collections.defaultdict(set)
    same_letters = collections.defaultdict(set)
    capitalised = set()
    for form, lemma, tags in entries:
        if form != form.lower():
            capitalised.add(form.lower())
        kinds = {t.split(':')[0] for t in tags}
        readings[form].update(f'{lemma}:{k}' for k in kinds)
        if form == form.lower():
            same_letters[stripped(form)].update(f'{form}={lemma}:{k}' for k in kinds)
    place = {w: f'easy {i + 1}' for i, w in enumerate(easy)}
    place.update({w: f'hard {i + 1}' for i, w in enumerate(hard)})
    with open(path, 'w', encoding='utf-8') as f:
        f.write('rank\tword\tform\tplace\t' + '\t'.join(scores) + '\tlabels\tnotes\n')
        for form in order:
            word = stripped(form)
            if word in blocked:
                status = 'blocked: ' + blocked[word]
            else:
                status = place.get(word, 'unused') + (' (placed)' if word in levels else '')
            notes = []
            if word in concrete:
                notes.append('concrete')
            other = sorted(r for r in readings[form] if r != f'{form}:subst')
            if other:
                notes.append('also ' + ' '.join(other))
            if form in capitalised:
                notes.append('also a proper name')
            lookalikes = sorted(r for r in same_letters[word]
                                if not r.startswith(form + '=') and f'={form}:' not in r)
            if lookalikes:
                notes.append('same letters ' + ' '.join(lookalikes))
            labels = thesaurus.labels.get(form, {})
            label_text = ' '.join(f'{k}{v}' for k, v in sorted(labels.items()) if k)
            counts = '\t'.join(f'{s[form]:.3g}' for s in scores.values())
            f.write(f'{rank[word]}\t{word}\t{form}\t{status}\t{counts}\t'
                    f'{labels.get("", 0)}:{label_text}\t{"; ".join(notes)}\n')


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--sources', required=True, help='the folder fetch_sources.sh fills')
    parser.add_argument('--out', default=os.path.join(HERE, '..', '..', 'data', 'words'))
    parser.add_argument('--review', help='also write a sheet of all candidates for the hand review')
    args = parser.parse_args()
    easy, hard = build(args.sources, args.review)
    for name, words in (('easy.txt', easy), ('hard.txt', hard)):
        with open(os.path.join(args.out, name), 'w', encoding='ascii', newline='\n') as f:
            f.write(''.join(w + '\n' for w in words))
    print(f'{len(easy)} easy, {len(hard)} hard words written to {os.path.normpath(args.out)}')


if __name__ == '__main__':
    main()
