#include "platform/os/biblioteca.h"

#include <dlfcn.h>

#include <mutex>
#include <stdexcept>

namespace orvane::platform::os {

void* BibliotecaSobDemanda::simbolo(const char* nome) {
  static std::mutex m;
  std::lock_guard<std::mutex> lock(m);
  if (!handle_) {
    // Its own names stay its own: nothing of the program binds to them.
    handle_ = ::dlopen(arquivo_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
      const char* e = ::dlerror();
      throw std::runtime_error("Não foi possível carregar a biblioteca " + arquivo_ + (e ? std::string(": ") + e : ""));
    }
  }
  ::dlerror();
  void* f = ::dlsym(handle_, nome);
  if (!f) throw std::runtime_error("A biblioteca " + arquivo_ + " não tem a função " + nome + ".");
  return f;
}

}  // namespace orvane::platform::os
