// Texts and folders of the general routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "session/rotina/rotinas.h"
#include "tests/session/rotina/cases.h"

namespace {

using orvane::app::TXRotinas;
namespace fs = std::filesystem;

TEST(Rotinas, AccessKeysAndTreeCaptions) {
  // Exactly 44 digits, which getchave splits into eleven groups of four.
  const std::string key = "35240312345678000195550010000012341000012345";
  std::string accented, groups;
  for (int i = 0; i < 44; ++i) accented += "ã";
  for (int g = 0; g < 11; ++g) groups += (g ? "." : "") + std::string("ãããã");
  // getchave drops an "NFe" prefix in either case, uses the first 44 characters and returns a
  // shorter text unchanged. The accented key is 88 bytes long, so grouping by bytes would split
  // letters. nome_status_treeview returns what stands before the bracket less one character,
  // normally the space: "Aberto (12)" gives "Aberto", but "AB(1)" gives only "A". Without a
  // bracket the result is empty.
  expectAll({
      CASE(TXRotinas::getchave(key), "3524.0312.3456.7800.0195.5500.1000.0012.3410.0001.2345"),
      CASE(TXRotinas::getchave("NFe" + key), "3524.0312.3456.7800.0195.5500.1000.0012.3410.0001.2345"),
      CASE(TXRotinas::getchave("nfe" + key), "3524.0312.3456.7800.0195.5500.1000.0012.3410.0001.2345"),
      CASE(TXRotinas::getchave(key.substr(1)), key.substr(1)),
      CASE(TXRotinas::getchave(""), ""),
      CASE(TXRotinas::getchave(accented), groups),
      CASE(TXRotinas::getchave(key + "9999"), "3524.0312.3456.7800.0195.5500.1000.0012.3410.0001.2345"),
      CASE(TXRotinas::nome_status_treeview("Aberto (12)"), "Aberto"),
      CASE(TXRotinas::nome_status_treeview("Em produção (3)"), "Em produção"),
      CASE(TXRotinas::nome_status_treeview("Aberto"), ""),
      CASE(TXRotinas::nome_status_treeview("(1)"), ""),
      CASE(TXRotinas::nome_status_treeview("A(1)"), ""),
      CASE(TXRotinas::nome_status_treeview("AB(1)"), "A"),
      CASE(TXRotinas::nome_status_treeview("Ação(1)"), "Açã"),
      CASE(TXRotinas::nome_status_treeview(""), ""),
      CASE(TXRotinas::GetDateSeparator(), "/"),
      CASE(TXRotinas::SetDecimalSeparator(), ","),
  });
}

TEST(Rotinas, FolderListing) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  const fs::path dir = fs::temp_directory_path() / ("helpers-listar-" + std::to_string(::getpid()));
  fs::create_directories(dir / "sub");
  // The temporary stream is closed at the end of the statement, so the file exists before the
  // folder is listed.
  std::ofstream(dir / "a.txt") << "a";
  std::ofstream(dir / ".oculto") << "b";

  // The entry already in the list shows that ListarArquivo appends and does not clear.
  std::vector<std::string> list{"antes"};
  TXRotinas::ListarArquivo(dir.string(), list);
  // A directory is read in no fixed order, so the new entries are sorted; "antes" is left out of
  // the sort to prove it is still first.
  std::sort(list.begin() + 1, list.end());
  // Hidden files and subfolders are listed too, each with the folder's path in front.
  EXPECT_EQ(list, (std::vector<std::string>{"antes", dir.string() + "/.oculto", dir.string() + "/a.txt",
                                            dir.string() + "/sub"}));

  std::vector<std::string> empty;
  TXRotinas::ListarArquivo((dir / "sub").string(), empty);
  EXPECT_TRUE(empty.empty());
  // A missing folder and an empty path add nothing and raise no error.
  TXRotinas::ListarArquivo((dir / "nao-existe").string(), empty);
  TXRotinas::ListarArquivo("", empty);
  EXPECT_TRUE(empty.empty());
  fs::remove_all(dir);
}

}  // namespace
