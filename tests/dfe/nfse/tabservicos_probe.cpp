// Run from a folder of its own by the NFS-e tests: goes into the folder given first,
// then prints, one per line and in brackets, the description of each code that follows.
#include <unistd.h>

#include <iostream>

#include "dfe/nfse/codes/arquivos.h"

int main(int argc, char** argv) {
  if (argc < 2 || ::chdir(argv[1]) != 0) return 2;
  for (int i = 2; i < argc; ++i) std::cout << "[" << orvane::dfe::nfse::ObterDescricaoServicoArquivo(argv[i]) << "]\n";
  return 0;
}
