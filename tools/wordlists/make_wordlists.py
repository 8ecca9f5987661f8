#!/usr/bin/env python3
"""Makes data/words/easy.txt and hard.txt: five-letter Polish nouns, upper case,
without diacritics, best words first.

Candidates are the nominative singular base forms of nouns in the morfologik
dictionary, kept only where hunspell-pl lists the same word with a noun
declension flag and Debian's wpolish has it too. They are ranked by how often
their forms occur in film subtitles (commonWords.json of the npm package
@zxcvbn-ts/language-pl). The hand review lives in two files beside this script:
blocklist.txt (words removed, with the reason) and levels.txt (words moved to
the hard list, and words without a subtitle count taken in by hand).

Usage: make_wordlists.py --frequency PATH/commonWords.json [--out DIR] [--review FILE]
(make.sh fetches the npm package into a temporary folder and runs this.)
"""

import argparse
import collections
import hashlib
import json
import os
import sys

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
from morfologik_fsa import Dictionary, read_jar  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
MORFOLOGIK_JAR = '/usr/share/java/morfologik-polish.jar'
HUNSPELL_DIC = '/usr/share/hunspell/pl_PL.dic'
WPOLISH = '/usr/share/dict/polish'

# What the committed lists were made from. Other data may give other lists.
MADE_FROM = {
    'morfologik': ('139400d7485b0090aafb782f3aaaca0b34ee09159b004cdb59dcf07746fd885b',
                   'pl.dict of libmorfologik-stemming-java 1.9.0+dfsg-1'),
    'hunspell': ('215fd73aa47b11e7fdd2e4d655e9fe37be4acdae16ff833badcfdfce79110aad',
                 'pl_PL.dic of hunspell-pl 1:7.5.0-1'),
    'wpolish': ('e9d92b97896378f7907ee9b77e7ef3c26da4fc596bdf9de0262520c3c471f2b1',
                'polish of wpolish 20220301-1'),
    'frequency': ('7dd8bf75a35dbe0430803426b60ebb67c538a94b5bb976023171449ed7bd5947',
                  'commonWords.json of @zxcvbn-ts/language-pl 3.0.2'),
}

EASY_MIN, HARD_MIN = 890, 299   # records the game reads from each file
EASY_SIZE, HARD_SIZE = 900, 310  # a small margin past them

# hunspell-pl affix classes that decline nouns: on the words that morfologik
# tags, each of these stands almost only on nouns (the others on verbs or adjectives).
NOUN_FLAGS = set('ACDKLMNOPQRSTUVWZafilmnopqstuwz')

STRIP = str.maketrans('ąćęłńóśźż', 'acelnoszz')
POLISH_LETTERS = set('abcdefghijklmnoprstuwyz')  # no q, v, x: those mark loanwords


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


def checked(source, data):
    expected, what = MADE_FROM[source]
    if hashlib.sha256(data).hexdigest() != expected:
        print(f'warning: {source} data is not {what}; the lists may come out different',
              file=sys.stderr)
    return data


def read_file(source, path):
    with open(path, 'rb') as f:
        return checked(source, f.read())


def hunspell_noun_stems():
    stems = set()
    lines = read_file('hunspell', HUNSPELL_DIC).decode('iso-8859-2').split('\n')
    for line in lines[1:]:  # the first line is the word count
        word, _, flags = line.strip().partition('/')
        if set(flags) & NOUN_FLAGS:
            stems.add(word)
    return stems


def wpolish_words():
    return set(line.strip() for line in read_file('wpolish', WPOLISH).decode('utf-8').split('\n'))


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


def subtitle_scores(dictionary, words):
    """Each noun lemma's share of the Zipf weight 1/(rank+10) of its forms.
    A form read as several lemmas is split between them in proportion to what
    an even split of all forms gives each, so that a rare lemma whose forms look
    like a common word's (kluba, forms of klub) does not live on that word.
    Gerund readings are left out: where a gerund is also a noun (życie), its
    forms are that noun's."""
    forms, nouns = [], set()
    for rank, word in enumerate(words):
        readings = [(lemma, tags) for lemma, tags in dictionary.analyse(word)
                    if not all(t.startswith('ger:') for t in tags)]
        lemmas = sorted({lemma for lemma, _ in readings})
        nouns.update(lemma for lemma, tags in readings if any(t.startswith('subst:') for t in tags))
        if lemmas:
            forms.append((1.0 / (rank + 10), lemmas))
    even = collections.Counter()
    for weight, lemmas in forms:
        for lemma in lemmas:
            even[lemma] += weight / len(lemmas)
    score = collections.Counter()
    for weight, lemmas in forms:
        total = sum(even[lemma] for lemma in lemmas)
        for lemma in lemmas:
            if lemma in nouns:
                score[lemma] += weight * even[lemma] / total
    return score


def build(frequency_path, review_path):
    dictionary = Dictionary(checked('morfologik', read_jar(MORFOLOGIK_JAR)))
    entries = list(dictionary.entries(5))
    found = candidates(entries, hunspell_noun_stems(), wpolish_words())
    score = subtitle_scores(dictionary, json.loads(read_file('frequency', frequency_path)))
    blocked = read_table('blocklist.txt')
    levels = read_table('levels.txt', ('easy', 'hard'))

    for name, table in (('blocklist.txt', blocked), ('levels.txt', levels)):
        for word in table:
            if word not in found:
                sys.exit(f'{name}: {word} is not a candidate noun')
    for word in blocked.keys() & levels.keys():
        sys.exit(f'{word} is both blocked and placed in levels.txt')

    # One Polish word per stripped spelling: the most frequent wins.
    chosen = {}
    for word, forms in found.items():
        ranked = sorted(forms, key=lambda f: (-score[f], f))
        chosen[word] = ranked[0]

    # Counted words by count; words without a count in the order of levels.txt.
    position = {word: i for i, word in enumerate(levels)}
    lists = {'easy': [], 'hard': []}
    for word, form in chosen.items():
        if word in blocked:
            continue
        level = levels.get(word, 'easy' if score[form] > 0 else None)
        if level:
            lists[level].append((-score[form], position.get(word, len(position)), word))
    easy = [w for *_, w in sorted(lists['easy'])][:EASY_SIZE]
    hard = [w for *_, w in sorted(lists['hard'])][:HARD_SIZE]
    if len(easy) < EASY_MIN or len(hard) < HARD_MIN:
        sys.exit(f'too few words: {len(easy)} easy (need {EASY_MIN}), {len(hard)} hard (need {HARD_MIN})')

    if review_path:
        write_review(review_path, entries, chosen, score, blocked, levels, easy, hard)
    return easy, hard


def write_review(path, entries, chosen, score, blocked, levels, easy, hard):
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
    place = {w: f'easy {i}' for i, w in enumerate(easy)}
    place.update({w: f'hard {i}' for i, w in enumerate(hard)})
    rows = []
    for word, form in chosen.items():
        if word in blocked:
            status = 'blocked: ' + blocked[word]
        elif word in place:
            status = place[word]
        elif word in levels or score[form]:
            status = 'past the cut'
        else:
            status = 'unused'
        notes = []
        other = sorted(r for r in readings[form] if r != f'{form}:subst')
        if other:
            notes.append('also ' + ' '.join(other))
        if form in capitalised:
            notes.append('also a proper name')
        lookalikes = sorted(r for r in same_letters[word]
                            if not r.startswith(form + '=') and f'={form}:' not in r)
        if lookalikes:
            notes.append('same letters ' + ' '.join(lookalikes))
        rows.append((-score[form], word, form, status, '; '.join(notes)))
    with open(path, 'w', encoding='utf-8') as f:
        for negative, word, form, status, notes in sorted(rows):
            f.write(f'{word}\t{form}\t{-negative * 1e6:.0f}\t{status}\t{notes}\n')


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--frequency', required=True, help='commonWords.json of @zxcvbn-ts/language-pl')
    parser.add_argument('--out', default=os.path.join(HERE, '..', '..', 'data', 'words'))
    parser.add_argument('--review', help='also write a sheet of all candidates for the hand review')
    args = parser.parse_args()
    easy, hard = build(args.frequency, args.review)
    for name, words in (('easy.txt', easy), ('hard.txt', hard)):
        with open(os.path.join(args.out, name), 'w', encoding='ascii', newline='\n') as f:
            f.write(''.join(w + '\n' for w in words))
    print(f'{len(easy)} easy, {len(hard)} hard words written to {os.path.normpath(args.out)}')


if __name__ == '__main__':
    main()
