#pragma once
// Puts words back as a test found them: each kept_words takes the values of
// the words (plain words, arrays of them, atomics) it is given when built and
// writes them back when it goes, so a fixture that changes shared words holds
// one for them and leaves them as it found them.
#include <atomic>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

class kept_words {
 public:
  template <class... T>
  explicit kept_words(T&... words) {
    (keep(words), ...);
  }
  ~kept_words() {
    for (auto it = puts_.rbegin(); it != puts_.rend(); ++it) (*it)();
  }
  kept_words(const kept_words&) = delete;
  kept_words& operator=(const kept_words&) = delete;

 private:
  template <class T>
  void keep(std::atomic<T>& word) {
    puts_.push_back([&word, value = word.load()] { word.store(value); });
  }
  template <class T>
  void keep(T& word) {
    static_assert(std::is_trivially_copyable_v<T>, "a kept word is copied byte for byte");
    std::vector<unsigned char> bytes(sizeof(T));
    std::memcpy(bytes.data(), &word, sizeof(T));
    puts_.push_back([&word, bytes = std::move(bytes)] { std::memcpy(&word, bytes.data(), sizeof(T)); });
  }
  std::vector<std::function<void()>> puts_;
};
