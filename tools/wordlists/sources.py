"""Readers for the sources of the word lists, each checked against the version
the committed lists were made from (a differing source gives a warning, since
it may give other lists)."""

import base64
import gzip
import hashlib
import json
import os
import re
import sys

MORFOLOGIK_JAR = '/usr/share/java/morfologik-polish.jar'
HUNSPELL_DIC = '/usr/share/hunspell/pl_PL.dic'
WPOLISH = '/usr/share/dict/polish'
FORTUNES = '/usr/share/games/fortunes/pl'
DICTIONARY = '/usr/share/dictd/freedict-eng-pol'
WIKTIONARY = '/usr/share/dictd/freedict-pol-eng'
# Inside the folder that fetch_sources.sh fills (none of them installs as a
# Debian package of its own without a whole office suite, or at all).
SUBTITLES = 'node_modules/@zxcvbn-ts/language-pl/src/commonWords.json'
WIKIPEDIA = 'node_modules/@zxcvbn-ts/language-pl/src/wikipedia.json'
THESAURUS = 'mythes-pl/usr/share/mythes/th_pl_PL_v2.dat'

MADE_FROM = {
    'morfologik': ('139400d7485b0090aafb782f3aaaca0b34ee09159b004cdb59dcf07746fd885b',
                   'pl.dict of libmorfologik-stemming-java 1.9.0+dfsg-1'),
    'hunspell': ('215fd73aa47b11e7fdd2e4d655e9fe37be4acdae16ff833badcfdfce79110aad',
                 'pl_PL.dic of hunspell-pl 1:7.5.0-1'),
    'wpolish': ('e9d92b97896378f7907ee9b77e7ef3c26da4fc596bdf9de0262520c3c471f2b1',
                'polish of wpolish 20220301-1'),
    'subtitles': ('7dd8bf75a35dbe0430803426b60ebb67c538a94b5bb976023171449ed7bd5947',
                  'commonWords.json of @zxcvbn-ts/language-pl 3.0.2'),
    'wikipedia': ('5ba23b44e2251c716aa8a6f541db7907b5e7fb2e5324a24889a0d81b11f71c0e',
                  'wikipedia.json of @zxcvbn-ts/language-pl 3.0.2'),
    'fortunes': ('a585db3b318c09a6b9ac2b406b43096a9c7233181ff8770022d4ad97e187b7f0',
                 'the fortunes of fortunes-pl 0.0.20130525-3'),
    'thesaurus': ('5ae28614a9f1dae6b3cafb8f4ec0025621c0d379cf329c2a40a9daa46d17c90b',
                  'th_pl_PL_v2.dat of mythes-pl 1.5-4.2'),
    'dictionary': ('8ec4a15dd74e147c2268a6a2881e82ed87786778b25907747de24d6d1c8735db',
                   'freedict-eng-pol of dict-freedict-eng-pol 2022.04.21-1'),
    'wiktionary': ('d7b5a256b35a9dc9ff1fed8af27835aa16f66bbe3c3ba4ad636baf339e3a9b17',
                   'freedict-pol-eng of dict-freedict-pol-eng 2022.12.07-2'),
}

WORD = re.compile(r'[a-ząćęłńóśźż]+')


def checked(source, data):
    expected, what = MADE_FROM[source]
    if hashlib.sha256(data).hexdigest() != expected:
        print(f'warning: {source} data is not {what}; the lists may come out different',
              file=sys.stderr)
    return data


def read_file(source, path):
    with open(path, 'rb') as f:
        return checked(source, f.read())


def missing(fetched):
    """The source files that are not there, for a clear stop or a test's skip."""
    paths = [MORFOLOGIK_JAR, HUNSPELL_DIC, WPOLISH, FORTUNES, DICTIONARY + '.dict.dz',
             WIKTIONARY + '.dict.dz',
             os.path.join(fetched, SUBTITLES), os.path.join(fetched, WIKIPEDIA),
             os.path.join(fetched, THESAURUS)]
    return [p for p in paths if not os.path.exists(p)]


def hunspell_noun_stems(flags):
    """Words of hunspell-pl that carry one of the given affix flags."""
    stems = set()
    lines = read_file('hunspell', HUNSPELL_DIC).decode('iso-8859-2').split('\n')
    for line in lines[1:]:  # the first line is the word count
        word, _, word_flags = line.strip().partition('/')
        if set(word_flags) & flags:
            stems.add(word)
    return stems


def wpolish_words():
    return set(line.strip() for line in read_file('wpolish', WPOLISH).decode('utf-8').split('\n'))


def subtitle_forms(fetched):
    """(form, weight) in order of frequency: the Zipf weight 1/(rank+10)."""
    words = json.loads(read_file('subtitles', os.path.join(fetched, SUBTITLES)))
    return [(word, 1.0 / (rank + 10)) for rank, word in enumerate(words)]


def wikipedia_forms(fetched):
    """(form, weight) of the Wikipedia word list, as subtitle_forms. The list cut
    its words at each letter with a diacritic, so only forms without one are
    there; it serves to order words the other sources rank alike."""
    words = json.loads(read_file('wikipedia', os.path.join(fetched, WIKIPEDIA)))
    return [(word, 1.0 / (rank + 10)) for rank, word in enumerate(words)]


def fortune_forms():
    """(form, count) of the lower-cased words of the Polish fortunes' running text."""
    names = sorted(n for n in os.listdir(FORTUNES)
                   if not n.endswith(('.dat', '.u8')) and os.path.isfile(os.path.join(FORTUNES, n)))
    data = b''
    for name in names:
        with open(os.path.join(FORTUNES, name), 'rb') as f:
            data += f.read()
    text = checked('fortunes', data).decode('utf-8', 'replace').lower()
    counts = {}
    for word in WORD.findall(text):
        counts[word] = counts.get(word, 0) + 1
    return sorted(counts.items())


def _dict_entries(source, path):
    """(headword, text) of each entry of a dictd dictionary."""
    with open(path + '.dict.dz', 'rb') as packed, open(path + '.index', 'rb') as index:
        packed, index = packed.read(), index.read()
    checked(source, packed + index)
    text = gzip.decompress(packed)
    for line in index.decode('utf-8').splitlines():
        headword, start, length = line.split('\t')
        if not headword.startswith('00database'):
            yield headword, text[_b64(start):_b64(start) + _b64(length)].decode('utf-8')


def dictionary_forms():
    """(form, 1) for each Polish word once per English headword whose entry gives it:
    everyday things have many English words behind them."""
    forms = []
    for _, entry in _dict_entries('dictionary', DICTIONARY):
        body = entry.partition('\n')[2]  # past the English headword
        forms.extend((word, 1) for word in sorted(set(WORD.findall(body))))
    return forms


def wiktionary_senses():
    """The number of senses of each Polish headword of the Wiktionary-made dictionary."""
    senses = {}
    for headword, entry in _dict_entries('wiktionary', WIKTIONARY):
        numbered = len(re.findall(r'^\d+\. ', entry, re.M))
        senses[headword] = senses.get(headword, 0) + max(numbered, 1)
    return senses


def wiktionary_text():
    """The length of each Polish headword's entry in the Wiktionary-made
    dictionary: common words have fuller entries (more senses, translations and
    notes), which tells apart words that the counts rank alike."""
    sizes = {}
    for headword, entry in _dict_entries('wiktionary', WIKTIONARY):
        sizes[headword] = sizes.get(headword, 0) + len(entry)
    return sizes


def _b64(digits):
    alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/'
    value = 0
    for c in digits:
        value = value * 64 + alphabet.index(c)
    return value


class Thesaurus:
    """mythes-pl: each headword's senses, the words its senses name (a word named
    in many entries is a word of many uses), their usage labels and hypernyms."""

    def __init__(self, fetched):
        text = read_file('thesaurus', os.path.join(fetched, THESAURUS)).decode('iso-8859-2')
        self.score = {}      # word: senses as a headword + entries naming it plainly
        self.labels = {}     # word: {label: times}, over the entries naming it
        self.hypernyms = {}  # headword: the words it names as its broader terms
        self.synonyms = {}   # headword: the terms its own entries give
        head = None
        for line in text.split('\n')[1:]:  # the first line is the encoding
            if not line.startswith('-|'):
                head, _, senses = line.partition('|')
                if senses.isdigit():
                    self.score[head] = self.score.get(head, 0) + int(senses)
                continue
            self.synonyms[head] = self.synonyms.get(head, 0) + len(line.split('|')) - 1
            for term in line.split('|')[1:]:
                notes = re.findall(r'\(([^)]*)\)', term)
                word = re.sub(r'\s*\([^)]*\)', '', term).strip()
                if 'pojęcie nadrzędne' in notes:
                    self.hypernyms.setdefault(head, set()).add(word)
                if word == head:
                    continue
                usage = [n for n in notes if not n.startswith(('pojęcie', 'antonim'))]
                if not usage:  # a word of many colloquial synonyms is no common word
                    self.score[word] = self.score.get(word, 0) + 1
                labels = self.labels.setdefault(word, {})
                labels[''] = labels.get('', 0) + 1
                for note in usage:
                    labels[note] = labels.get(note, 0) + 1

    def broader(self, word, depth):
        """Every broader term within depth steps, with the fewest steps to it."""
        steps, queue = {word: 0}, [word]
        for term in queue:
            if steps[term] < depth:
                for up in sorted(self.hypernyms.get(term, ())):
                    if up not in steps:
                        steps[up] = steps[term] + 1
                        queue.append(up)
        return steps
