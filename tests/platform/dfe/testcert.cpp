/*
 * Makes the test certificates by running openssl and hands out references to static structs that
 * hold their paths. Each of the three sets is filled under its own std::call_once: the paths
 * first, then the files, unless testkit reports the set as already made. The dated and forged sets
 * call testCertificates first, for its password and, in the dated set, its CA. Scratch folders
 * hang below one folder named after the process id, which is removed at exit.
 */
#include "tests/platform/dfe/testcert.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <stdexcept>

#include "tests/support/testkit.h"

namespace orvane::testdfe {
namespace {

std::filesystem::path processFolder() {
  // Process ids are reused, so whatever an earlier process left under this name is removed first.
  // The static makes that happen on the first call only; later calls must not wipe files already
  // made.
  static std::filesystem::path folder = [] {
    auto p = std::filesystem::temp_directory_path() / ("orvane-dfe-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
  }();
  return folder;
}

// Builds the path again rather than calling processFolder, whose static may already be destroyed
// at exit and which would create the folder if nothing had used it.
struct Cleanup {
  ~Cleanup() {
    // The error_code form reports failure without throwing; an exception leaving a destructor
    // would end the process.
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("orvane-dfe-test-" + std::to_string(::getpid())), ec);
  }
} cleanup;

// For commands whose failure leaves nothing to test with: the exception carries the command and
// the output collected from it.
void mustRun(const std::string& cmd) {
  std::string out;
  if (runCommand(cmd, &out) != 0) throw std::runtime_error("command failed: " + cmd + "\n" + out);
}

// A leaf certificate of the CA whose files are `ca`.pem and `ca`.key in the folder.
void makeLeafOf(const std::filesystem::path& dir, const std::string& ca, const std::string& name,
                const std::string& subject, const std::string& pass) {
  const std::string d = dir.string();
  std::ofstream(dir / (name + ".ext")) << "basicConstraints=CA:FALSE\nkeyUsage=digitalSignature,nonRepudiation\n";
  // The steps are joined by && so the first failure stops the chain. File names go in unquoted and
  // the subject in single quotes, so names must hold no blanks and subjects no single quote.
  mustRun("cd '" + d + "' && openssl req -newkey rsa:2048 -nodes -keyout " + name + ".key -out " + name +
          ".csr -subj '" + subject + "' && openssl x509 -req -in " + name + ".csr -CA " + ca + ".pem -CAkey " + ca +
          ".key -CAcreateserial -out " + name + ".pem -days 3650 -extfile " + name + ".ext && openssl pkcs12 -export " +
          "-inkey " + name + ".key -in " + name + ".pem -out " + name + ".p12 -passout pass:" + pass);
}

// Signs with ca.pem and ca.key of the same folder, so the CA must have been made there before.
// extraExt is appended to the extension file as it stands and must be whole lines of openssl
// configuration.
void makeLeaf(const std::filesystem::path& dir, const std::string& name, const std::string& subject,
              const std::string& extraExt, const std::string& pass) {
  std::string d = dir.string();
  {
    // The inner block closes the stream, so the extensions are on disk when openssl reads them.
    std::ofstream ext(dir / (name + ".ext"));
    ext << "basicConstraints=CA:FALSE\nkeyUsage=digitalSignature,nonRepudiation,keyEncipherment\n" << extraExt;
  }
  mustRun("cd '" + d + "' && openssl req -newkey rsa:2048 -nodes -keyout " + name + ".key -out " + name +
          ".csr -subj '" + subject + "'");
  mustRun("cd '" + d + "' && openssl x509 -req -in " + name + ".csr -CA ca.pem -CAkey ca.key -CAcreateserial -out " +
          name + ".pem -days 3650 -extfile " + name + ".ext");
  mustRun("cd '" + d + "' && openssl pkcs12 -export -inkey " + name + ".key -in " + name + ".pem -out " + name +
          ".p12 -passout pass:" + pass);
}

}  // namespace

// Gives -1 both when the shell cannot be started and when it ends by a signal. Callers that
// compare with 0 therefore treat these as failures too.
int runCommand(const std::string& command, std::string* output) {
  std::string cmd = command + " 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return -1;
  std::array<char, 4096> buf{};
  std::string out;
  std::size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  // The output is read to its end first: pclose closes the pipe, and a child still writing would
  // die of SIGPIPE and count as failed.
  int status = ::pclose(p);
  if (output) *output = out;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::filesystem::path scratchFolder(const std::string& name) {
  // Asking twice for the same name empties the folder, so callers that need their files to last
  // must use different names.
  auto p = processFolder() / name;
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p;
}

namespace {

// The folder of the set `nome`: the run's (`feito`), else where the fixture's program
// makes it, else one of this process.
orvane::testkit::ConjuntoDeCertificados conjunto(const std::string& nome) {
  orvane::testkit::ConjuntoDeCertificados c = orvane::testkit::conjuntoDeCertificados(nome);
  if (c.pasta.empty()) {
    c.pasta = processFolder() / nome;
    std::filesystem::create_directories(c.pasta);
  }
  return c;
}

}  // namespace

const TestCertificates& testCertificates() {
  // If the function throws, call_once leaves the flag unset and the next caller tries again.
  static std::once_flag once;
  static TestCertificates certs;
  std::call_once(once, [] {
    const auto c = conjunto("certs");
    const std::filesystem::path& dir = c.pasta;
    certs.folder = dir;
    certs.caPem = dir / "ca.pem";
    certs.issuerP12 = dir / "issuer.p12";
    certs.issuerLegacyP12 = dir / "issuer-legacy.p12";
    certs.otherP12 = dir / "other.p12";
    certs.sanP12 = dir / "san.p12";
    // The paths above are needed in both cases; only the making of the files is skipped.
    if (c.feito) return;
    std::string d = dir.string();
    mustRun("cd '" + d + "' && openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 3650 " +
            "-subj '/C=BR/O=ICP-Brasil/CN=AC TESTE ORVANE' -addext basicConstraints=critical,CA:TRUE " +
            "-addext keyUsage=critical,keyCertSign,cRLSign");
    makeLeaf(dir, "issuer", "/C=BR/O=ICP-Brasil/OU=Certificado PJ A1/CN=EMPRESA TESTE:12345678000195", "",
             certs.password);
    // Reuses issuer.key and issuer.pem, which makeLeaf has just left in the folder, so it must
    // come after that call.
    mustRun("cd '" + d + "' && openssl pkcs12 -export -legacy -inkey issuer.key -in issuer.pem -out issuer-legacy.p12 " +
            "-passout pass:" + certs.password);
    makeLeaf(dir, "other", "/C=BR/O=ICP-Brasil/CN=OUTRA EMPRESA:11222333000181", "", certs.password);
    makeLeaf(dir, "san", "/C=BR/O=ICP-Brasil/CN=EMPRESA SAN",
             "subjectAltName=otherName:2.16.76.1.3.3;PRINTABLESTRING:11444777000161\n", certs.password);
  });
  return certs;
}

const MoreCertificates& moreCertificates() {
  static std::once_flag once;
  static MoreCertificates more;
  std::call_once(once, [] {
    // Makes the CA exist before `openssl ca` signs with it. This call uses another once_flag, so
    // nesting it here does not deadlock.
    const TestCertificates& certs = testCertificates();
    const auto c = conjunto("dated");
    const std::filesystem::path& dir = c.pasta;
    more.expiredP12 = dir / "expired.p12";
    more.notYetValidP12 = dir / "future.p12";
    more.personP12 = dir / "person.p12";
    if (c.feito) return;
    std::string d = dir.string();
    {
      // `openssl ca` is the command that takes a start date; it keeps its own register.
      std::ofstream cnf(dir / "ca.cnf");
      // unique_subject = no lets the expired and the future certificate share one subject in the
      // register. The policy demands just a common name. Relative file names work because each
      // command first changes to this folder.
      cnf << "[ca]\ndefault_ca = teste\n[teste]\ndatabase = index.txt\nnew_certs_dir = .\nserial = serial.txt\n"
             "default_md = sha256\npolicy = livre\nunique_subject = no\n[livre]\ncountryName = optional\n"
             "organizationName = optional\norganizationalUnitName = optional\ncommonName = supplied\n";
      // The register must exist, even empty, before the first `openssl ca`. Serials are
      // hexadecimal and count up from 1000: expired gets 1000, future 1001, person 1002.
      std::ofstream(dir / "index.txt");
      std::ofstream(dir / "serial.txt") << "1000\n";
      std::ofstream(dir / "leaf.ext") << "basicConstraints=CA:FALSE\nkeyUsage=digitalSignature,nonRepudiation\n";
    }
    auto make = [&](const std::string& name, const std::string& subject, const std::string& dates) {
      mustRun("cd '" + d + "' && openssl req -newkey rsa:2048 -nodes -keyout " + name + ".key -out " + name +
              ".csr -subj '" + subject + "'");
      mustRun("cd '" + d + "' && openssl ca -batch -config ca.cnf -cert '" + certs.caPem.string() + "' -keyfile '" +
              (certs.folder / "ca.key").string() + "' -in " + name + ".csr -out " + name + ".pem -notext " + dates +
              " -extfile leaf.ext");
      mustRun("cd '" + d + "' && openssl pkcs12 -export -inkey " + name + ".key -in " + name + ".pem -out " + name +
              ".p12 -passout pass:" + certs.password);
    };
    const std::string issuer = "/C=BR/O=ICP-Brasil/CN=EMPRESA TESTE:12345678000195";
    // The dates read YYMMDDHHMMSSZ, with two-digit years below 50 in the 2000s: 200101000000Z is 1
    // January 2020, midnight UTC, and 400101000000Z the same day of 2040.
    make("expired", issuer, "-startdate 200101000000Z -enddate 210101000000Z");
    make("future", issuer, "-startdate 400101000000Z -enddate 410101000000Z");
    make("person", "/C=BR/O=ICP-Brasil/CN=PESSOA TESTE:11144477735", "-days 3650");
  });
  return more;
}

const ForgedCertificates& forgedCertificates() {
  static std::once_flag once;
  static ForgedCertificates forged;
  std::call_once(once, [] {
    const TestCertificates& certs = testCertificates();
    const auto c = conjunto("forged");
    const std::filesystem::path& dir = c.pasta;
    forged.selfSignedP12 = dir / "self.p12";
    forged.foreignP12 = dir / "foreign.p12";
    if (c.feito) return;
    const std::string d = dir.string();
    // The genuine issuer's subject, so that these certificates differ from it by who signed them
    // and not by the name they show.
    const std::string issuer = "/C=BR/O=ICP-Brasil/OU=Certificado PJ A1/CN=EMPRESA TESTE:12345678000195";
    std::ofstream(dir / "leaf.ext") << "basicConstraints=CA:FALSE\nkeyUsage=digitalSignature,nonRepudiation\n";
    mustRun("cd '" + d + "' && openssl req -newkey rsa:2048 -nodes -keyout self.key -out self.csr -subj '" + issuer +
            "' && openssl x509 -req -in self.csr -signkey self.key -out self.pem -days 3650 -extfile leaf.ext" +
            " && openssl pkcs12 -export -inkey self.key -in self.pem -out self.p12 -passout pass:" + certs.password);
    mustRun("cd '" + d + "' && openssl req -x509 -newkey rsa:2048 -nodes -keyout outra-ac.key -out outra-ac.pem " +
            "-days 3650 -subj '/C=BR/O=Outra Raiz/CN=AC ESTRANHA' -addext basicConstraints=critical,CA:TRUE " +
            "-addext keyUsage=critical,keyCertSign,cRLSign");
    // Needs the outra-ac.pem and outra-ac.key that the command above has just made.
    makeLeafOf(dir, "outra-ac", "foreign", issuer, certs.password);
  });
  return forged;
}

bool xmlsecCommandVerifies(const std::filesystem::path& file, const std::string& element, std::string* output) {
  const auto& c = testCertificates();
  // --id-attr names Id as the identifier of this element, without which xmlsec1 could not resolve
  // a reference such as "#NFe1". Any other outcome than exit status 0, a missing xmlsec1 included,
  // gives false.
  return runCommand("xmlsec1 --verify --id-attr:Id " + element + " --trusted-pem '" + c.caPem.string() + "' '" +
                        file.string() + "'",
                    output) == 0;
}

}  // namespace orvane::testdfe
