#pragma once
// A stream that never ends: blanks for as long as anyone reads. A reader of outside
// text given it must stop on its own limit.
#include <cstring>
#include <istream>
#include <streambuf>

namespace orvane::testsupport {

class FluxoSemFim : public std::istream {
 public:
  FluxoSemFim() : std::istream(&buf_) {}

 private:
  struct Buf : std::streambuf {
    char bloco[4096];
    int_type underflow() override {
      std::memset(bloco, ' ', sizeof bloco);
      setg(bloco, bloco, bloco + sizeof bloco);
      return traits_type::to_int_type(' ');
    }
    pos_type seekoff(off_type, std::ios_base::seekdir, std::ios_base::openmode) override { return pos_type(0); }
    pos_type seekpos(pos_type, std::ios_base::openmode) override { return pos_type(0); }
  } buf_;
};

}  // namespace orvane::testsupport
