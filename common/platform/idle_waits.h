#pragma once
// The waits of a polling loop that keeps finding nothing, for a backend whose wait
// ends at once when input comes: the first few polls of a run wait as asked, then
// each wait doubles up to its longest (kLongestMs unless the backend sets one). A loop that polls "without pause"
// thus wakes about ten times a second instead of five hundred (each wake-up costs a task switch), and input is
// still taken the moment it comes.
namespace platform {

class IdleWaits {
 public:
  static constexpr int kLongestMs = 100;

  explicit IdleWaits(int longestMs = kLongestMs) : longestMs_(longestMs) {}

  // The wait for the next empty poll that asked for `askedMs`.
  int Next(int askedMs) {
    constexpr int kPollsAsAsked = 3;
    if (askedMs <= 0) return 0;
    if (run_ < kPollsAsAsked) {
      ++run_;
      return askedMs;
    }
    grown_ = grown_ < askedMs ? askedMs * 2 : grown_ * 2;
    if (grown_ > longestMs_) grown_ = longestMs_;
    return grown_ > askedMs ? grown_ : askedMs;
  }

  // Input came, or the program slept to a deadline of its own: the run ends.
  void Reset() { run_ = grown_ = 0; }

 private:
  int longestMs_;
  int run_ = 0;
  int grown_ = 0;
};

}  // namespace platform
