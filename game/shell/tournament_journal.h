#pragma once
// The tournament's journal as the game keeps it: what a tournament starts from is the
// game's whole state with the settings record, and a journal found at start is
// offered before the title.

// From the tournament's first step: the journal starts from the state now.
void BeginTournamentJournal();

// At start, graphics up, before the title: a journal of an interrupted tournament is offered
// ("Wznowic przerwany turniej? (T/N)"). T: true, the state it started from restored
// and its input queued to be played back; N: false, the journal removed. One that
// cannot be played, or whose SETUP.GRA has changed since, is set aside unasked.
bool OfferToResume();

// At start, as OfferToResume: a second device has started a tournament to play with
// this one. True: its state taken (with this device's own score list and note) and
// the tournament joined, following the other device.
bool JoinTournament();
// After a joined tournament (or one resumed back in its room): this device's own
// options (control mode, players, word level, the computer's IQ) again, for its menus
// and its SETUP.GRA. False after a tournament of this device's own.
bool TakeBackOwnOptions();
