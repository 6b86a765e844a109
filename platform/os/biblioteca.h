#pragma once
#include <string>

// A system library the program loads when it first needs it rather than at
// its start: libraries that only some screens use (and the dozens they bring
// with them) cost nothing to a start that never reaches those screens.
namespace orvane::platform::os {

class BibliotecaSobDemanda {
 public:
  // `arquivo`: the library's file name with its ABI version ("libcurl.so.4").
  explicit BibliotecaSobDemanda(std::string arquivo) : arquivo_(std::move(arquivo)) {}
  BibliotecaSobDemanda(const BibliotecaSobDemanda&) = delete;
  BibliotecaSobDemanda& operator=(const BibliotecaSobDemanda&) = delete;

  // The library's function `nome`, loading the library the first time.
  // Throws std::runtime_error naming the library when it or the function is
  // not there.
  template <class F>
  F funcao(const char* nome) {
    return reinterpret_cast<F>(simbolo(nome));
  }

 private:
  void* simbolo(const char* nome);

  std::string arquivo_;
  void* handle_ = nullptr;
};

}  // namespace orvane::platform::os
