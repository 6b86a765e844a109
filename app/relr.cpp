// The C library loads a program whose relative relocations are packed (RELR)
// only when the program names the library's GLIBC_ABI_DT_RELR version, which
// this linker does not add for them: a reference to the symbol of that
// version does.
extern "C" char GLIBC_ABI_DT_RELR __attribute__((weak));
extern "C" __attribute__((used)) char* const orvane_marca_relr = &GLIBC_ABI_DT_RELR;
