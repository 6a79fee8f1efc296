#pragma once
// Plain singleton made once, with T's public parameterless constructor, on first access.
namespace Vanto {

template <class T>
class VantoSingleton {
 public:
  static T& Instance() { return Creator::instance(); }

 private:
  struct Creator {
    static T& instance() {
      static T made;
      return made;
    }
  };
};

}  // namespace Vanto
