"""Reader for the morfologik Polish dictionary (CFSA2 automaton, version 0xC6).

Each accepted byte sequence is "form+code+tag[+tag...]" in UTF-8. The code
rebuilds the lemma from the form: its first byte minus 'A' is the number of
bytes cut from the front, the second minus 'A' the number cut from the end,
and the rest is appended.
"""

import zipfile

DICT_ENTRY = 'morfologik/dictionaries/pl.dict'

_NEXT = 0x80      # target is the node right after this node's last arc
_LAST = 0x40      # last arc of its node
_FINAL = 0x20     # a sequence may end after this arc
_LABEL = 0x1f     # index into the label table; 0 = explicit label byte follows


def read_jar(jar_path):
    """The automaton's bytes, from the jar of Debian's libmorfologik-stemming-java."""
    with zipfile.ZipFile(jar_path) as jar:
        return jar.read(DICT_ENTRY)


class Dictionary:
    def __init__(self, data):
        if data[:4] != b'\\fsa' or data[4] != 0xC6:
            raise ValueError(f'{DICT_ENTRY} is not a CFSA2 automaton')
        count = data[7]  # bytes 5-6 are the compile flags
        self._labels = data[8:8 + count]
        self._arcs = data[8 + count:]
        self._root = self._target(0)  # node 0 is a dummy pointing at the root

    def _vint(self, p):
        value, shift = 0, 0
        while True:
            b = self._arcs[p]
            p += 1
            value |= (b & 0x7f) << shift
            shift += 7
            if not b & 0x80:
                return value, p

    def _skip(self, arc):
        flags = self._arcs[arc]
        p = arc + 1
        if not flags & _LABEL:
            p += 1
        if not flags & _NEXT:
            _, p = self._vint(p)
        return p

    def _label(self, arc):
        index = self._arcs[arc] & _LABEL
        return self._labels[index] if index else self._arcs[arc + 1]

    def _target(self, arc):
        if self._arcs[arc] & _NEXT:
            while not self._arcs[arc] & _LAST:
                arc = self._skip(arc)
            return self._skip(arc)
        return self._vint(arc + (1 if self._arcs[arc] & _LABEL else 2))[0]

    def _arcs_of(self, node):
        arc = node
        while True:
            yield arc
            if self._arcs[arc] & _LAST:
                return
            arc = self._skip(arc)

    def _sequences(self, node, prefix, keep):
        """Yields every accepted sequence below node; keep(prefix) may prune."""
        stack = [(node, prefix)]
        while stack:
            node, prefix = stack.pop()
            for arc in self._arcs_of(node):
                seq = prefix + bytes([self._label(arc)])
                if not keep(seq):
                    continue
                if self._arcs[arc] & _FINAL:
                    yield seq
                target = self._target(arc)
                if target:
                    stack.append((target, seq))

    @staticmethod
    def _entry(seq):
        form, code, tags = seq.split(b'+', 2)
        front, end = code[0] - 65, code[1] - 65
        lemma = form[front:len(form) - end] + code[2:]
        return form.decode('utf-8'), lemma.decode('utf-8'), tags.decode('utf-8').split('+')

    def entries(self, max_form_chars):
        """(form, lemma, tags) for every form of at most max_form_chars characters."""
        def keep(seq):
            if b'+' in seq:
                return True
            return len(seq.decode('utf-8', 'ignore')) <= max_form_chars
        for seq in self._sequences(self._root, b'', keep):
            yield self._entry(seq)

    def analyse(self, word):
        """(lemma, tags) for every reading of word."""
        node = self._root
        for b in word.encode('utf-8') + b'+':
            arc = next((a for a in self._arcs_of(node) if self._label(a) == b), None)
            if arc is None:
                return []
            node = self._target(arc)
            if not node:
                return []
        prefix = word.encode('utf-8') + b'+'
        return [self._entry(seq)[1:] for seq in self._sequences(node, prefix, lambda s: True)]
