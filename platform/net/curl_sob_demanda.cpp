// libcurl is loaded when the program first speaks to a server, not at its
// start: it brings some thirty libraries of its own (TLS, Kerberos, LDAP,
// SSH, ...) that a start without a web service never needs. The functions of
// it the program calls are defined here and call the library's own, looked up
// once; the rest of the program calls them as it would the library's.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <cstdarg>

#include "platform/os/biblioteca.h"

namespace {

orvane::platform::os::BibliotecaSobDemanda& curl() {
  static orvane::platform::os::BibliotecaSobDemanda b(ORVANE_CURL_SONAME);
  return b;
}

// The one argument after the option: a long, a pointer, a function or a
// curl_off_t, all passed alike.
void* argumento(va_list& ap) { return va_arg(ap, void*); }

}  // namespace

extern "C" {

CURLcode curl_global_init(long flags) {
  static const auto f = curl().funcao<CURLcode (*)(long)>("curl_global_init");
  return f(flags);
}

CURL* curl_easy_init(void) {
  static const auto f = curl().funcao<CURL* (*)()>("curl_easy_init");
  return f();
}

CURLcode curl_easy_setopt(CURL* c, CURLoption opcao, ...) {
  static const auto f = curl().funcao<CURLcode (*)(CURL*, CURLoption, ...)>("curl_easy_setopt");
  va_list ap;
  va_start(ap, opcao);
  void* valor = argumento(ap);
  va_end(ap);
  return f(c, opcao, valor);
}

CURLcode curl_easy_getinfo(CURL* c, CURLINFO info, ...) {
  static const auto f = curl().funcao<CURLcode (*)(CURL*, CURLINFO, ...)>("curl_easy_getinfo");
  va_list ap;
  va_start(ap, info);
  void* destino = argumento(ap);
  va_end(ap);
  return f(c, info, destino);
}

CURLcode curl_easy_perform(CURL* c) {
  static const auto f = curl().funcao<CURLcode (*)(CURL*)>("curl_easy_perform");
  return f(c);
}

void curl_easy_reset(CURL* c) {
  static const auto f = curl().funcao<void (*)(CURL*)>("curl_easy_reset");
  f(c);
}

void curl_easy_cleanup(CURL* c) {
  static const auto f = curl().funcao<void (*)(CURL*)>("curl_easy_cleanup");
  f(c);
}

const char* curl_easy_strerror(CURLcode codigo) {
  static const auto f = curl().funcao<const char* (*)(CURLcode)>("curl_easy_strerror");
  return f(codigo);
}

curl_slist* curl_slist_append(curl_slist* lista, const char* texto) {
  static const auto f = curl().funcao<curl_slist* (*)(curl_slist*, const char*)>("curl_slist_append");
  return f(lista, texto);
}

void curl_slist_free_all(curl_slist* lista) {
  static const auto f = curl().funcao<void (*)(curl_slist*)>("curl_slist_free_all");
  f(lista);
}

void curl_free(void* p) {
  static const auto f = curl().funcao<void (*)(void*)>("curl_free");
  f(p);
}

CURLU* curl_url(void) {
  static const auto f = curl().funcao<CURLU* (*)()>("curl_url");
  return f();
}

void curl_url_cleanup(CURLU* u) {
  static const auto f = curl().funcao<void (*)(CURLU*)>("curl_url_cleanup");
  f(u);
}

CURLUcode curl_url_set(CURLU* u, CURLUPart parte, const char* texto, unsigned int flags) {
  static const auto f = curl().funcao<CURLUcode (*)(CURLU*, CURLUPart, const char*, unsigned int)>("curl_url_set");
  return f(u, parte, texto, flags);
}

CURLUcode curl_url_get(CURLU* u, CURLUPart parte, char** texto, unsigned int flags) {
  static const auto f =
      curl().funcao<CURLUcode (*)(CURLU*, CURLUPart, char**, unsigned int)>("curl_url_get");
  return f(u, parte, texto, flags);
}

}  // extern "C"
