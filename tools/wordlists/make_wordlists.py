#!/usr/bin/env python3
"""Makes data/words/easy.txt and hard.txt: five-letter Polish nouns, upper case,
without diacritics, best words first.

Candidates are the nominative singular base forms of nouns in the morfologik
dictionary, kept only where hunspell-pl lists the same word with a noun
declension flag and Debian's wpolish has it too. Each is ranked by five kinds
of evidence of how much it is used: film subtitles, the running text of the
Polish fortunes, the English-Polish dictionary, the thesaurus and the senses of
the Polish-English dictionary made from Wiktionary. The hand review decides
which words play and in which list; it lives beside this script in review.tsv
(every judged word with its verdict and reason), duplicates.txt (spelling
variants and diminutive twins) and synonyms.txt (near-synonyms): groups of words
that mean one thing, of which at most one may play.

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
# A margin past them, so that blocking a word keeps the make going.
EASY_SIZE, HARD_SIZE = 910, 319

# hunspell-pl affix classes that decline nouns: on the words that morfologik
# tags, each of these stands almost only on nouns (the others on verbs or adjectives).
NOUN_FLAGS = set('ACDKLMNOPQRSTUVWZafilmnopqstuwz')

STRIP = str.maketrans('ąćęłńóśźż', 'acelnoszz')
POLISH_LETTERS = set('abcdefghijklmnoprstuwyz')  # no q, v, x: those mark loanwords

# How much each source counts in the rank: what people say weighs most.
WEIGHTS = {'subtitles': 3, 'fortunes': 1, 'dictionary': 2, 'thesaurus': 1, 'wiktionary': 1}

# Broader terms that make a word a concrete thing (a note on the review sheet:
# children know things better than ideas).
CONCRETE = {'obiekt fizyczny', 'konkret', 'materia', 'organizm', 'artefakt', 'substancja'}
CONCRETE_DEPTH = 12

# What orders words of equal rank: what people say, then evidence that is no
# part of the rank (the Wikipedia list, the size of the Wiktionary entry, the
# synonyms the thesaurus gives the word), then the ranking sources one by one.
TIE_BREAK = ('subtitles', 'wikipedia', 'wiktionary text', 'synonyms', 'dictionary', 'fortunes',
             'thesaurus', 'wiktionary')

REVIEW = 'review.tsv'
GROUPS = ('duplicates.txt', 'synonyms.txt')  # words that mean one thing
LISTS = ('easy', 'hard')
VERDICTS = ('kept', 'moved', 'blocked')
# The reason categories, in the order of the criteria of data/words/README.md.
CATEGORIES = ('fits', 'level', 'notnoun', 'slang', 'foreign', 'rude', 'adult', 'phrase',
              'reading', 'name', 'duplicate', 'stem', 'rare')


def stripped(word):
    return word.translate(STRIP).upper()


class Judgement:
    """One row of the review: the word as judged (with its diacritics), the list it
    plays in (None when blocked), the verdict and the reason with its category."""

    def __init__(self, form, plays, verdict, category, reason):
        self.form, self.plays, self.verdict = form, plays, verdict
        self.category, self.reason = category, reason


def review_lines(name):
    """(where, tab-separated fields) of a review file; # starts a comment line."""
    with open(os.path.join(HERE, name), encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if line and not line.startswith('#'):
                yield f'{name}:{number}', line.split('\t')


def read_review(found):
    """WORD: Judgement from review.tsv (WORD, form, list, verdict, category, reason)."""
    review = {}
    for where, fields in review_lines(REVIEW):
        if len(fields) != 6 or not all(fields):
            sys.exit(f'{where}: needs WORD, form, list, verdict, category and reason, tab-separated')
        word, form, where_to, verdict, category, reason = fields
        if word in review:
            sys.exit(f'{where}: {word} judged twice')
        if word not in found or form not in found[word]:
            sys.exit(f'{where}: {word} ({form}) is not a candidate noun')
        if verdict not in VERDICTS or category not in CATEGORIES:
            sys.exit(f'{where}: {word}: the verdict is one of {", ".join(VERDICTS)} and the '
                     f'category one of {", ".join(CATEGORIES)}')
        if where_to not in LISTS and (verdict != 'blocked' or where_to != '-'):
            sys.exit(f'{where}: {word}: the list is easy or hard (or - for a blocked word that did not play)')
        if (category == 'fits') != (verdict == 'kept'):
            sys.exit(f'{where}: {word}: a kept word fits; a moved or blocked one says why not')
        plays = where_to if verdict != 'blocked' else None
        review[word] = Judgement(form, plays, verdict, category, reason)
    return review


def read_groups(found):
    """(file, [WORD, ...], why) for each group of candidates that mean one thing."""
    groups = []
    for where, fields in (line for name in GROUPS for line in review_lines(name)):
        if len(fields) != 2 or len(fields[0].split()) < 2 or not fields[1]:
            sys.exit(f'{where}: needs two or more WORDs, a tab and what they share')
        for word in fields[0].split():
            if word not in found:
                sys.exit(f'{where}: {word} is not a candidate noun')
        groups.append((where.split(':')[0], fields[0].split(), fields[1]))
    return groups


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
        'wikipedia': lemmas.scores(sources.wikipedia_forms(fetched)),
        'fortunes': lemmas.scores(sources.fortune_forms()),
        'dictionary': lemmas.scores(sources.dictionary_forms()),
        'thesaurus': collections.Counter(thesaurus.score),
        'wiktionary': collections.Counter(sources.wiktionary_senses()),
        'wiktionary text': collections.Counter(sources.wiktionary_text()),
        'synonyms': collections.Counter(thesaurus.synonyms),
    }, thesaurus


def ranked(forms, scores, review_order):
    """forms best first, with each one's rank value from 0 to 1: per source, the
    share of the forms it places lower (0 where it says nothing), weighted. Words
    of equal value go by TIE_BREAK, and where all of it is equal, by the order of
    the review's rows (which put such words surest first); the spelling decides
    only between words the review did not judge, which never play."""
    value = collections.Counter()
    for source in WEIGHTS:
        counts = sorted(scores[source][f] for f in forms)
        lower, at = {}, 0
        for i, s in enumerate(counts):
            if i == 0 or s != counts[i - 1]:
                at = i
            lower[s] = at
        for f in forms:
            if scores[source][f] > 0:
                value[f] += WEIGHTS[source] * lower[scores[source][f]] / len(forms)
    total = sum(WEIGHTS.values())
    last = len(review_order)
    order = sorted(forms, key=lambda f: (-value[f], *(-scores[s][f] for s in TIE_BREAK),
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
    review = read_review(found)
    groups = read_groups(found)

    # One Polish word per stripped spelling: the one the review judged, else the
    # best ranked (a spelling's best ranked form can be a misspelling that the
    # subtitles hold: palka for pałka).
    review_order = {word: i for i, word in enumerate(review)}
    order, value = ranked(sorted(f for forms in found.values() for f in forms), scores, review_order)
    place = {f: i for i, f in enumerate(order)}
    chosen = {word: review[word].form if word in review else min(forms, key=place.get)
              for word, forms in found.items()}
    order, value = ranked(sorted(chosen.values()), scores, review_order)
    rank = {stripped(f): i + 1 for i, f in enumerate(order)}
    for word, judged in review.items():
        if judged.plays and not value[chosen[word]]:
            sys.exit(f'{REVIEW}: no source knows {word}; the game plays only words with evidence')

    # The review decides which words play and in which list; the rank orders them,
    # so that the words past what the game reads are the weakest.
    words = [stripped(f) for f in order]
    easy = [w for w in words if w in review and review[w].plays == 'easy'][:EASY_SIZE]
    hard = [w for w in words if w in review and review[w].plays == 'hard'][:HARD_SIZE]
    if review_path:  # also when the lists come out short, to see what is left
        write_review(review_path, entries, order, chosen, scores, rank, thesaurus, review, easy, hard)
    if len(easy) < EASY_MIN or len(hard) < HARD_MIN:
        sys.exit(f'too few words: {len(easy)} easy (need {EASY_MIN}), {len(hard)} hard (need {HARD_MIN})')
    # The whole files, so that a word past the cut cannot come into play beside its twin.
    listed = set(easy + hard)
    for name, group, why in groups:
        both = [w for w in group if w in listed]
        if len(both) > 1:
            sys.exit(f'{name}: {" and ".join(both)} both play ({why})')
    report(easy, hard, rank, scores, chosen)
    return easy, hard


def report(easy, hard, rank, scores, chosen):
    """The figures of data/words/README.md, for the words the game reads."""
    for name, words, played in (('easy', easy, EASY_MIN), ('hard', hard, HARD_MIN)):
        words = words[:played]
        sourced = [w for w in words if any(scores[s][chosen[w]] > 0 for s in WEIGHTS)]
        counted = collections.Counter(sum(scores[s][chosen[w]] > 0 for s in WEIGHTS) for w in words)
        print(f'{name}: {len(sourced)} of {played} played words with evidence; median rank '
              f'{statistics.median(rank[w] for w in words):.0f}; by number of sources: '
              + ', '.join(f'{n}: {counted[n]}' for n in sorted(counted)), file=sys.stderr)


def write_review(path, entries, order, chosen, scores, rank, thesaurus, review, easy, hard):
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
            judged = review.get(word)
            if judged and not judged.plays:
                status = f'blocked: {judged.category}: {judged.reason}'
            else:
                status = place.get(word, 'unused') + (f' ({judged.verdict})' if judged else ' (not reviewed)')
            notes = []
            if is_concrete(thesaurus, form):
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
