#pragma once
// Bound<T>: the one T of the running session, for the few services the game reaches by a
// class-wide name (GameData::getInstance, GameManager::getInstance). The composition root owns
// the object and binds it for the session's life with a Bound<T>::Use; every session (and every
// test) binds its own, so nothing carries over from one to the next and nothing needs resetting.

#include <cstdio>
#include <cstdlib>

namespace gd {

template <class T>
class Bound {
 public:
  // Binds `object` while it lives. Uses nest: ending one brings back the one it replaced. A use
  // that ends while a later one still stands would leave that one to bring back an object that
  // may be gone: a fault of the calling code, named, and the program stops.
  class Use {
   public:
    explicit Use(T& object) : object_(&object), previous_(current_) { current_ = &object; }
    ~Use() {
      if (current_ != object_) {
        std::fprintf(stderr, "a session's binding ended while a later one was still bound\n");
        std::abort();
      }
      current_ = previous_;
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

   private:
    T* object_;
    T* previous_;
  };

  // The bound object, or nullptr outside every session.
  static T* find() { return current_; }
  // The bound object. Reaching for it outside every session is a fault of the calling code:
  // it is named and the program stops, rather than a stray object quietly taking the writes.
  static T& get(const char* what) {
    if (!current_) {
      std::fprintf(stderr, "%s used outside a game session\n", what);
      std::abort();
    }
    return *current_;
  }

 private:
  static inline T* current_ = nullptr;
};

}  // namespace gd
