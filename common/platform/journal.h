#pragma once
// The tournament's journal: what a tournament started from (the program's state and
// the platform's: random generator, key queue, mouse cursor) and every input it took
// since, kept beside SETUP.GRA as it goes (journal_format.h). Played back at full
// speed on a clock of its own, without showing anything, it brings a new run to the
// same moment after any interruption; the run then goes on live and the journal with
// it. The same entries, sent as they are made, can drive a second device.
#include <string>
#include <string_view>

namespace platform {

inline constexpr const char* kJournalFileName = "TURNIEJ.JRN";
// Where a journal that cannot be played goes, so it is neither lost nor offered again.
inline constexpr const char* kSetAsideJournalName = "TURNIEJ.OLD";

// Starts a journal for `program` (its name and build) from `programState` and from
// the platform's state now; records from here on. A journal that cannot be written
// is left out, with one line on standard error: the tournament goes on without.
void BeginJournal(std::string_view program, std::string_view build, std::string_view programState);
// Writes what was recorded and makes it last (at every word).
void SyncJournal();
// The tournament is over: recording stops and the file is removed.
void EndJournal();

enum class FoundJournal { None, Found, SetAside };
// Reads the journal of `program` in the current folder, if there is one. One that is
// damaged or was written by another build is set aside (one line on standard error).
FoundJournal FindJournal(std::string_view program, std::string_view build, std::string& programState);
// Sets the journal found aside, saying `why` on standard error.
void SetJournalAside(const std::string& why);
// The player does not want it: removed.
void DiscardJournal();
// Restores the platform's state from the journal found and plays its input back
// from the next wait or poll on; then records on into it.
void ResumeJournal();
bool ReplayingJournal();

// The end of a run: what was recorded is written, the file closed, the device given back.
void CloseJournal();

// Remote play: a second device runs the same program and plays the same tournament.
// The device whose player is on turn records as ever and sends its entries, with
// step marks saying how far it has gone; the other drops its own input, plays the
// entries it is sent at their steps (recording them into its own journal, so either
// can later resume alone) and passes no step it has no word about yet.
class JournalPeer {
 public:
  virtual ~JournalPeer() = default;
  // This device's player (1 starts the tournament, 2 joins it), or 0 while no second
  // device plays with it.
  virtual int LocalPlayer() = 0;
  // Whole journal lines for the other device.
  virtual void Send(std::string_view lines) = 0;
  // The whole lines the other device sent since the last call, in its order.
  virtual std::string Receive() = 0;
  // Whose turn it is now: this device's player's or the other's.
  virtual void TurnChanged(bool local) = 0;
  // The tournament is over (played to its end or quit).
  virtual void TournamentEnded() = 0;
  // This device came back into its room (the page reloaded): it resumes its own
  // journal, then follows the other device to where it stands before taking turns.
  virtual bool Rejoining() = 0;
  // True once each time the other device has come back into the room: it is sent this
  // device's whole journal, so it takes what it lacks.
  virtual bool OtherCameBack() = 0;
};
// Set by a backend that can reach a second device; null: none.
void SetJournalPeer(JournalPeer* peer);
// A second device plays with this one now.
bool PeerPresent();
// This device came back into its room and resumes its tournament with the other.
bool RejoiningPeer();
// This device's player with the second device (1 started the tournament, 2 joined
// it), or 0 while none plays with it.
int LocalPlayer();
// The program says whose turn it is (player 1 or 2).
void SetPlayerOnTurn(int player);
// The joining device: the start of the journal the first device sent, when it is of
// `program` and `build`; its program state in `programState`.
bool FindPeerStart(std::string_view program, std::string_view build, std::string& programState);
// Starts this device's journal from the start FindPeerStart read (the platform's
// state as the other device began) and `programState`, and follows the other device.
void JoinJournal(std::string_view program, std::string_view build, std::string_view programState);

}  // namespace platform
