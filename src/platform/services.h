#pragma once
// Services: the objects one session hands to its behaviours (the profile, the sound facade, the
// score services, the game in progress), by type. Each engine has its own table, and every
// behaviour reaches it through the engine that attached it, so two sessions in one process
// never reach each other's objects, and what a behaviour depends on shows in its code:
//
//   GameData& data = service<GameData>();
//
// A service asked for while none is provided is a fault of the calling code: it is named and the
// program stops, rather than a stray object quietly taking the writes.

#include <cstdio>
#include <cstdlib>
#include <typeinfo>
#include <utility>
#include <vector>

namespace gd {

class Services {
 public:
  // Hands out `object` as the T of this table until it is withdrawn (or another replaces it).
  template <class T>
  void provide(T& object) {
    for (auto& [key, value] : slots_) {
      if (key == keyOf<T>()) {
        value = &object;
        return;
      }
    }
    slots_.emplace_back(keyOf<T>(), &object);
  }
  // Takes `object` back; nothing when another T has replaced it meanwhile.
  template <class T>
  void withdraw(const T& object) {
    std::erase_if(slots_, [&](const auto& slot) {
      return slot.first == keyOf<T>() && slot.second == &object;
    });
  }
  template <class T>
  T* find() const {
    for (const auto& [key, value] : slots_) {
      if (key == keyOf<T>()) return static_cast<T*>(value);
    }
    return nullptr;
  }
  template <class T>
  T& get() const {
    T* object = find<T>();
    if (!object) {
      std::fprintf(stderr, "no %s provided to this session\n", typeid(T).name());
      std::abort();
    }
    return *object;
  }

 private:
  // One address per type: a key without run-time type names.
  template <class T>
  static const void* keyOf() {
    static const char tag = 0;
    return &tag;
  }
  std::vector<std::pair<const void*, void*>> slots_;
};

}  // namespace gd
