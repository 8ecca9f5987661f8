"""A player against the computer who plays a whole tournament by taps alone and
follows the game through what the page tells a screen reader: whose turn it is,
the given letter, each guess row with its marks, the draw prompts and the result.
Each guess is a word of the easy list that fits every row of the word so far."""
import collections
import os
import re
import time

from phone_page import KEYBOARD

EASY_WORDS, EASY_COUNT = "Vyx1.dat", 890
# Where the mouse modes tap (picture pixels): two buttons, and a place that is none.
GOTOWE, LOSUJ, ANYWHERE = (175, 245), (280, 245), (320, 400)
HEARD = """(() => {
  window.heard = [];
  for (const id of ["narration-polite", "narration-assertive"])
    new MutationObserver((records) => {
      for (const record of records) for (const node of record.addedNodes) heard.push(node.textContent);
    }).observe(document.getElementById(id), { childList: true });
})()"""
MARKS = {"na miejscu": "exact", "jest w haśle": "misplaced", "nie ma": "absent"}
ROW = re.compile(r"^([A-Z]) na miejscu(?:, ([A-Z]) (na miejscu|jest w haśle|nie ma)){4}$")


def easy_words(game_dir):
    with open(os.path.join(game_dir, EASY_WORDS), "rb") as f:
        data = f.read()
    return sorted({data[6 * n + 1:6 * n + 6].decode("ascii") for n in range(EASY_COUNT)})


def marks_of(secret, guess):
    """The game's marks of letters 2 to 5 of `guess` for `secret`."""
    marks = []
    for i in range(1, 5):
        if guess[i] == secret[i]:
            marks.append("exact")
        elif any(j != i and guess[i] == secret[j] and guess[j] != secret[j] for j in range(1, 5)):
            marks.append("misplaced")
        else:
            marks.append("absent")
    return marks


def parse_row(text):
    """(guess, marks) of a told guess row, or None for any other text."""
    if not ROW.match(text):
        return None
    parts = [part.split(" ", 1) for part in text.split(", ")]
    return "".join(letter for letter, _ in parts), [MARKS[mark] for _, mark in parts[1:]]


class TapPlayer:
    def __init__(self, test, mode, name, words, on_word=None, name_prompt="Podaj imię gracza"):
        """`name_prompt`: the prompt this player types his name at (the second of two
        players on devices of their own answers the second prompt)."""
        self.test, self.page, self.mode, self.name = test, test.page, mode, name
        self.name_prompt = name_prompt
        self.words = words
        self.on_word = on_word or (lambda number: None)
        self.read, self.queue = 0, []  # texts of window.heard fetched; fetched and not yet handled
        self.guessing = False  # a guess confirmed, its row not told yet
        self.turn = None
        self.finder = None
        self.first = None
        self.rows = []
        self.word_number = 0
        self.found = collections.defaultdict(int)
        self.money = {name: 0, "Komputer": 0}
        self.entrant = None
        self.entered = None

    def listen(self):
        """Collects what the page tells from now on (its regions keep only the latest texts)."""
        self.page.evaluate(HEARD)
        self.read, self.queue = 0, []

    def listen_again(self):
        """The page was reloaded: what it tells from now on follows what was heard before."""
        self.page.evaluate(HEARD)
        self.read = 0

    def fetch(self):
        texts = self.page.evaluate("heard.slice(%d)" % self.read)
        self.read += len(texts)
        self.queue += texts

    def told_since(self, start, wanted, timeout):
        """Whether `wanted` is told within `timeout` s among the texts from `start` on."""
        deadline = time.monotonic() + timeout
        while wanted not in self.queue[start:]:
            if time.monotonic() > deadline:
                return False
            time.sleep(0.05)
            self.fetch()
        return True

    def hear(self, text):
        """Follows the game's state from one told text."""
        row = parse_row(text)
        if row:
            self.rows.append(row)
            self.guessing = False
            if all(mark == "exact" for mark in row[1]):
                self.finder = self.turn
                self.found[self.turn] += 1
            return
        for prefix in ("Hasło rozpoczyna ", "Teraz gra ", "Teraz będzie grał "):
            if text.startswith(prefix):
                self.turn = text[len(prefix):]
        if text.startswith("Pierwsza litera "):
            self.first, self.rows, self.finder = text[-1], [], None
            self.word_number += 1
        match = re.match(r"^(.+): pieniądze (-?\d+) złot\w+$", text)
        if match:
            self.money[match.group(1)] = int(match.group(2))
        if text.startswith("Do wpisu przechodzi "):
            self.entrant = text[len("Do wpisu przechodzi "):]

    # ---- taps ---------------------------------------------------------------

    def tap_letter(self, letter):
        """A letter, awaited as told back. A key waits in the queue; a tap on the picture
        counts only while the letter entry polls the button, so it is tapped again."""
        for _ in range(1 if self.mode == KEYBOARD else 3):
            start = len(self.queue)
            if self.mode == KEYBOARD:
                self.test.tap_letters(letter.lower())
            else:
                self.test.tap_panel_letter(letter)
            if self.told_since(start, letter, 20 if self.mode == KEYBOARD else 5):
                return
        self.test.fail("the letter %s was never taken; told: %r" % (letter, self.queue[-20:]))

    def press(self, key, place):
        """The page's key `key` in Keyboard mode, else a tap on the picture's `place`."""
        if self.mode == KEYBOARD:
            self.test.tap_key(key)
        else:
            self.test.tap_picture(*place)

    def type_name(self):
        self.test.tap_letters(self.name)
        self.test.tap_key("Enter")

    def guess(self):
        """Letters 2 to 5 of a word that fits every row of the word so far."""
        tried = {guess for guess, _ in self.rows}
        fitting = [w for w in self.words if w[0] == self.first and w not in tried and all(
            marks_of(w, guess) == marks for guess, marks in self.rows)]
        word = fitting[0] if fitting else self.first + "AEIO"
        for letter in word[1:]:
            self.tap_letter(letter)
        self.press("Enter", GOTOWE)
        self.guessing = True

    # ---- the tournament -----------------------------------------------------

    def play(self, timeout=900):
        """From the name prompt to the main menu after the result."""
        deadline = time.monotonic() + timeout
        result_seen = False
        while True:
            self.fetch()
            while self.queue:
                text = self.queue.pop(0)
                self.hear(text)
                if text.startswith(self.name_prompt):
                    self.type_name()
                elif text.startswith("Pierwsza litera "):
                    self.on_word(self.word_number)
                    if self.turn == self.name:
                        self.guess()
                elif text in ("Teraz gra " + self.name, "Teraz będzie grał " + self.name) and not self.guessing:
                    self.guess()
                elif parse_row(text) and self.turn == self.name and self.finder is None and len(self.rows) < 5:
                    self.guess()
                elif text.startswith("Losuj liczbę nr. ") and self.finder == self.name:
                    self.press("Space", LOSUJ)
                elif text == "Naciśnij coś":
                    self.press("Enter", ANYWHERE)
                elif text.endswith("WPISANY NA LISTĘ WYNIKÓW"):
                    # A key on the keyboard in every mode.
                    self.entered = not text.startswith("NIE")
                    result_seen = True
                    self.test.tap_key("Enter")
                elif result_seen and text == "A - Start":
                    return
            self.test.assertLess(time.monotonic(), deadline, "the tournament did not end: word %d, texts %r"
                                 % (self.word_number, self.page.evaluate("heard.slice(-12)")))
            time.sleep(0.05)
