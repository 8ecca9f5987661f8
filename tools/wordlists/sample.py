#!/usr/bin/env python3
"""Prints a random sample of the played words of each list, for a review that
sees neither the rank nor a word's place in its file: LIST, a tab, WORD.

Usage: sample.py [--seed N] [--size N]
"""

import argparse
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
WORDS = os.path.join(HERE, '..', '..', 'data', 'words')
PLAYED = {'easy': 890, 'hard': 299}  # the records the game reads from each file


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--seed', type=int, default=0, help='another seed gives another sample')
    parser.add_argument('--size', type=int, default=150, help='words drawn from each list')
    args = parser.parse_args()
    draw = random.Random(args.seed)
    for name, played in PLAYED.items():
        with open(os.path.join(WORDS, name + '.txt'), encoding='ascii') as f:
            words = f.read().split()[:played]
        for word in draw.sample(words, min(args.size, len(words))):
            print(f'{name}\t{word}')


if __name__ == '__main__':
    main()
