/*
 * Drives a settings store that keeps each scope in its own text file under the configuration
 * folder, as section headers followed by Name=value lines. Tests write through one store object
 * and often read through a second one for the same scope, so a value has to travel through the
 * file to be seen. Around that round trip they cover a missing file, replacement while a reader
 * holds the old file, concurrent writers, hand-edited or damaged text, and names the layout cannot
 * express.
 */
#include "platform/os/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>
#include <thread>

#include "fixture.h"

namespace os = orvane::platform::os;
namespace fs = std::filesystem;

namespace {

using SettingsTest = os::testing::TempDirTest;
using Values = std::vector<std::pair<std::string, std::string>>;

std::string fileText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  // Binary mode keeps "\r\n" as stored, and a file that cannot be opened yields an empty string
  // instead of an error.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(SettingsTest, MissingStoreReadsEmpty) {
  os::SettingsStore store("machine");
  EXPECT_EQ(store.path(), config_ / "machine.conf");
  EXPECT_EQ(store.value("Software/Orvane", "Servidor"), "");
  EXPECT_FALSE(store.contains("Software/Orvane", "Servidor"));
  EXPECT_TRUE(store.values("Software/Orvane").empty());
  // Removing from a store that was never written must stay a no-op: creating even a lock file
  // would bring the folder into being and fail the next check.
  store.remove("Software/Orvane", "Servidor");
  EXPECT_FALSE(fs::exists(config_));
}

TEST_F(SettingsTest, ValuesRoundTripExactly) {
  // Each value strains the one-line layout. "\\novo" holds a backslash before an n, which must not
  // come back as a line break, while "Linhas" mixes real line breaks with a literal backslash and
  // n, so the two must stay distinct on disk.
  const Values values = {{"Servidor", "127.0.0.1"},
                         {"Caminho", "C:\\dados\\novo\\orvane.fdb"},
                         {"Usuario", " SYSDBA "},
                         {"Senha", "ENC1:abc=="},
                         {"Vazio", ""},
                         {"Linhas", "um\ndois\r\ntrês\\n"},
                         {"Colchetes", "[Software/Outro]"},
                         {"Igual", "a=b=c"},
                         {"Descrição", "Ação única ü"}};
  os::SettingsStore("machine").setValues("\\Software\\Orvane", values);

  struct stat st;
  ASSERT_EQ(::stat(config_.c_str(), &st), 0);
  // The 07777 mask drops the file type bits from st_mode and keeps the permission, setuid, setgid
  // and sticky bits.
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  ASSERT_EQ(::stat((config_ / "machine.conf").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);

  os::SettingsStore store("machine");  // another object sees what was written
  for (const auto& [name, value] : values) {
    EXPECT_EQ(store.value("Software/Orvane", name), value) << name;
    EXPECT_TRUE(store.contains("software\\orvane\\", name)) << name;
  }
  // Comparing whole vectors also pins the order: values come back in the order they were written.
  EXPECT_EQ(store.values("/Software/Orvane"), values);
  EXPECT_EQ(store.value("software/orvane", "SERVIDOR"), "127.0.0.1");
  // A key does not see the values of the keys below it.
  EXPECT_EQ(store.value("Software", "Servidor"), "");
  EXPECT_EQ(os::SettingsStore("user").value("Software/Orvane", "Servidor"), "");
  // The key was written as "\\Software\\Orvane", yet the header has forward slashes and no leading
  // one.
  EXPECT_NE(fileText(store.path()).find("[Software/Orvane]\nServidor=127.0.0.1\n"), std::string::npos);
}

TEST_F(SettingsTest, RewriteReplacesTheFileAtomically) {
  os::SettingsStore store("machine");
  store.setValues("Software/Orvane", {{"Servidor", "a"}, {"Caminho", "b"}});
  store.setValue("Software/Orvane/Grade", "Largura", "120");
  const std::string before = fileText(store.path());

  // A reader that opened the old file keeps reading all of it: the new content
  // arrives as a new file renamed over the old one, never written in place.
  int fd = ::open(store.path().c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  store.setValue("software/orvane", "servidor", "novo");
  store.remove("Software/Orvane", "Caminho");
  // The 16 spare bytes let text appended to the old file show up; a buffer of the exact size would
  // hide it.
  std::string old(before.size() + 16, '\0');
  ssize_t n = ::pread(fd, old.data(), old.size(), 0);
  ::close(fd);
  ASSERT_GE(n, 0);
  // Trimming to the bytes actually read makes a shortened file differ from the saved text too.
  old.resize(static_cast<std::size_t>(n));
  EXPECT_EQ(old, before);

  // Writing "servidor" replaced the existing entry and kept its first spelling, rather than adding
  // a second one.
  EXPECT_EQ(store.values("Software/Orvane"), (Values{{"Servidor", "novo"}}));
  EXPECT_EQ(store.value("Software/Orvane/Grade", "Largura"), "120");
  std::set<std::string> files;
  for (const auto& e : fs::directory_iterator(config_)) files.insert(e.path().filename().string());
  // The full listing proves that no temporary file is left behind; the lock file stays.
  EXPECT_EQ(files, (std::set<std::string>{"machine.conf", "machine.conf.lock"}));
}

TEST_F(SettingsTest, ConcurrentWritersKeepEveryValue) {
  constexpr int kThreads = 4, kEach = 25;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      // One store per thread means that a lock inside the object could not keep the writers apart;
      // they have to coordinate across objects.
      os::SettingsStore store("user");
      for (int i = 0; i < kEach; ++i)
        store.setValue("Software/Orvane", "v" + std::to_string(t) + "_" + std::to_string(i), std::to_string(i));
    });
  for (std::thread& th : threads) th.join();
  // Names run from v0_0 to v3_24, all distinct, so 4 * 25 = 100 must remain. A writer that saved
  // over a stale read would drop another's value and lower the count.
  EXPECT_EQ(os::SettingsStore("user").values("Software/Orvane").size(), std::size_t{kThreads * kEach});
}

// The file as an administrator edits it: blank lines and blanks around a name
// are read; a line that fits no layout, or a file past the bound, is refused for
// every read and write, naming the file and the line, and the file is kept.
TEST_F(SettingsTest, AHandEditedFileIsReadOrRefusedNamingTheLine) {
  os::SettingsStore store("machine");
  fs::create_directories(config_);
  std::ofstream(store.path(), std::ios::binary)
      << "\n# notas do administrador\n[Software/Orvane/Instalacao]\r\n  \n; o CEP\nCepViaCepEndereco = https://cep\n"
         " Usuario= SYSDBA \n";
  EXPECT_EQ(store.value("Software/Orvane/Instalacao", "CepViaCepEndereco"), "https://cep");
  // With a blank before the equals sign, as in the previous check, the blank after it is layout
  // and is dropped; without one, it belongs to the value.
  EXPECT_EQ(store.value("Software/Orvane/Instalacao", "Usuario"), " SYSDBA ") << "a value after \"Name=\" is kept";
  const std::string onde = "O arquivo de configuração " + store.path().string() + " está danificado: a linha ";
  const struct {
    const char* texto;
    std::string recusa;
  } casos[] = {
      {"[Software/Orvane]\nServidor=a\n[Software/Orvane/Instalacao\nSenha=b\n",
       onde + "3 abre uma seção sem fechá-la com \"]\"."},
      {"[Software/Orvane]\nServidor\n", onde + "2 não é uma seção [nome] nem um ajuste Nome=valor."},
      {"[Software/Orvane]\n=valor\n", onde + "2 não é uma seção [nome] nem um ajuste Nome=valor."},
      {"Servidor=a\n[Software/Orvane]\n", onde + "1 traz um ajuste antes de qualquer seção [nome]."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    std::ofstream(store.path(), std::ios::binary | std::ios::trunc) << c.texto;
    // The first pass reads and the second writes; both must fail with the same message.
    for (int vez = 0; vez < 2; ++vez) {
      try {
        if (vez == 0) store.value("Software/Orvane", "Servidor");
        else store.setValue("Software/Orvane", "Servidor", "novo");
        ADD_FAILURE() << "a damaged file was taken";
      } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), c.recusa);
      }
    }
    EXPECT_EQ(fileText(store.path()), c.texto) << "the file is kept as it was";
  }
  // A device in the file's place is read no further than the bound.
  fs::remove(store.path());
  // The device has no useful size to check beforehand, so the bound has to hold while bytes are
  // being read.
  fs::create_symlink("/dev/zero", store.path());
  try {
    store.value("Software/Orvane", "Servidor");
    ADD_FAILURE() << "an endless device was read";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "O arquivo de configuração " + store.path().string() + " passa de 16 MB e não pode ser lido.");
  }
}

TEST_F(SettingsTest, RejectsNamesTheFileCannotHold) {
  os::SettingsStore store("machine");
  // "/" counts as empty once outer separators are gone; "]" or a line break would cut the section
  // header short.
  for (const char* key : {"", "/", "a]b", "a\nb"})
    EXPECT_THROW(store.setValue(key, "x", "1"), std::invalid_argument) << key;
  // An equals sign would move the split between name and value, and "[x]" would read back as a
  // section.
  for (const char* name : {"", "a=b", "a\nb", "[x]"})
    EXPECT_THROW(store.setValue("Software/Orvane", name, "1"), std::invalid_argument) << name;
  // The scope becomes part of a file name, so it is checked on construction, before any read or
  // write.
  for (const char* scope : {"", "../x", "a/b", ".hidden"})
    EXPECT_THROW(os::SettingsStore{scope}, std::invalid_argument) << scope;
  EXPECT_FALSE(fs::exists(store.path()));
}

}  // namespace
