/*
 * Drives the writing of an EFD-Contribuições text file from ten block objects that share one
 * temporary path. Settings and the period are copied from the component into the blocks, and
 * IniciaGeracao must succeed before block 0 can be written. From block A on, each WriteBloco
 * method first calls the writer of the block before it, so asking for a late block brings out the
 * earlier ones in file order, while the Gravado flags stop a closed block from going out twice.
 * Closing a block adds its register counts to block 9, which is therefore written last.
 */
#include "sped/efd_contribuicoes/classe/zazi_sped_piscofins.h"

#include <chrono>
#include <ctime>
#include <stdexcept>
#include <system_error>

#include "core/text.h"

namespace orvane::sped::contribuicoes {

// A null or empty name falls back to the number, padded to two digits: 3 gives "campo 03", 12
// gives "campo 12".
std::string NomearCampo(std::string_view reg, const char* nome, int numero) {
  std::string n;
  if (nome && *nome) n = nome;
  else n = (numero < 10 ? "0" : "") + std::to_string(numero);
  return "Registro " + std::string(reg) + ", campo " + n + ": ";
}

namespace {

// Resolves Linux's /proc/self/exe link. On failure the result is empty, setPath keeps it empty,
// and IniciaGeracao then refuses to start until a folder is set.
std::string pastaDoPrograma() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

core::Date hojeLocal() {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&t, &tm);
  return core::Date::fromCivil(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

// The next day falls in another month only after a month's last day, which covers leap years
// without a table: 28/02/2023 passes, 28/02/2024 does not.
bool ultimoDiaDoMes(core::Date d) {
  return d.dateTime().addDays(1).civil().month != d.civil().month;
}

}  // namespace

TZAZiSPEDPisCofins::TZAZiSPEDPisCofins()
    : bloco0_(std::make_unique<TBloco_0>()),
      blocoA_(std::make_unique<TBloco_A>()),
      blocoC_(std::make_unique<TBloco_C>()),
      blocoD_(std::make_unique<TBloco_D>()),
      blocoF_(std::make_unique<TBloco_F>()),
      blocoI_(std::make_unique<TBloco_I>()),
      blocoM_(std::make_unique<TBloco_M>()),
      blocoP_(std::make_unique<TBloco_P>()),
      bloco1_(std::make_unique<TBloco_1>()),
      bloco9_(std::make_unique<TBloco_9>()),
      events_(*blocoC_) {
  Hoje = hojeLocal;
  proprio_.setLinhasBuffer(1000);
  for (TZAZiSPED* b : blocos()) {
    // Blocks 0 and 9 keep the default imComDados. The others start without data, so the filler has
    // to set IND_MOV to imComDados for their records to be counted in block 9.
    if (b != bloco0_.get() && b != bloco9_.get()) {
      b->Abertura().IND_MOV = imSemDados;
      b->Bloco_0 = bloco0_.get();
    }
    // The handler goes through reportar, which looks at onError_ on each message, so an event set
    // after construction still reaches every block.
    b->OnError = [this](const std::string& m) { reportar(m); };
  }
  bloco0_->Bloco_0 = bloco0_.get();
  setPath(pastaDoPrograma());
  setDelimitador("|");
  // A "|" typed in a name or a description would split its field and move
  // every field after it: the validator refuses such a line, so it is dropped.
  setReplaceDelimitador(true);
  setCurMascara("#0.00");
  setTrimString(true);
}

TZAZiSPEDPisCofins::~TZAZiSPEDPisCofins() = default;

std::vector<TZAZiSPED*> TZAZiSPEDPisCofins::blocos() const {
  return {bloco0_.get(), blocoA_.get(), blocoC_.get(), blocoD_.get(), blocoF_.get(),
          blocoI_.get(), blocoM_.get(), blocoP_.get(), bloco1_.get(), bloco9_.get()};
}

// Stored messages pile up across runs, since starting or ending a generation does not empty them;
// only LimparMensagens does.
void TZAZiSPEDPisCofins::reportar(const std::string& m) {
  if (onError_) onError_(m);
  else mensagens_.push_back(m);
}

void TZAZiSPEDPisCofins::setPath(const std::string& p) {
  path_ = core::trimBlanks(p);
  // A blank path stays empty instead of becoming "/", which lets IniciaGeracao detect it.
  if (!path_.empty() && path_.back() != '/') path_ += '/';
}

// "/tmp/a/efd.txt" gives the name "efd.txt" and the path "/tmp/a/"; a bare name leaves the path
// alone. A value ending in "/" leaves an empty name, which IniciaGeracao rejects.
void TZAZiSPEDPisCofins::setArquivo(const std::string& a) {
  if (a == arquivo_) return;
  const std::filesystem::path p(a);
  arquivo_ = p.filename().string();
  if (p.has_parent_path()) setPath(p.parent_path().string());
}

void TZAZiSPEDPisCofins::setDelimitador(const std::string& d) {
  delimitador_ = d;
  for (TZAZiSPED* b : blocos()) b->Delimitador = d;
}
void TZAZiSPEDPisCofins::setReplaceDelimitador(bool v) {
  replaceDelimitador_ = v;
  for (TZAZiSPED* b : blocos()) b->ReplaceDelimitador = v;
}
void TZAZiSPEDPisCofins::setTrimString(bool v) {
  trimString_ = v;
  for (TZAZiSPED* b : blocos()) b->TrimString = v;
}
void TZAZiSPEDPisCofins::setCurMascara(const std::string& m) {
  curMascara_ = m;
  for (TZAZiSPED* b : blocos()) b->CurMascara = m;
}

// The start date is held in three places that must agree: here, in each block and in register
// 0000. Change it through this setter, not in one of them.
void TZAZiSPEDPisCofins::setDT_INI(core::Date d) {
  dtIni_ = d;
  for (TZAZiSPED* b : blocos()) b->DT_INI = d;
  bloco0_->Registro0000().DT_INI = d;
}
void TZAZiSPEDPisCofins::setDT_FIN(core::Date d) {
  dtFin_ = d;
  for (TZAZiSPED* b : blocos()) b->DT_FIN = d;
  bloco0_->Registro0000().DT_FIN = d;
}

std::filesystem::path TZAZiSPEDPisCofins::destino() const { return std::filesystem::path(path_ + arquivo_); }
std::filesystem::path TZAZiSPEDPisCofins::temporario() const {
  std::filesystem::path t = destino();
  // Appends to the file name without a separator ("efd.txt.tmp"), so the temporary file lies in
  // the target's folder and the final rename stays within one directory.
  t += ".tmp";
  return t;
}

void TZAZiSPEDPisCofins::IniciaGeracao() {
  // Lets SaveFileTXT follow a manual IniciaGeracao and some WriteBloco calls without restarting
  // the file and losing what they wrote.
  if (iniciado_) return;
  if (dtIni_.isEmpty()) throw std::runtime_error("Informe a data inicial das informações contidas no arquivo!");
  if (dtFin_.isEmpty()) throw std::runtime_error("Informe a data final das informações contidas no arquivo!");
  if (core::trimBlanks(arquivo_).empty() || core::trimBlanks(path_).empty())
    throw std::runtime_error("Caminho ou nome do arquivo não informado!");
  proprio_.setNomeArquivo(temporario());
  proprio_.Reset();
  for (TZAZiSPED* b : blocos()) {
    b->setNomeArquivo(temporario());
    b->setLinhasBuffer(proprio_.LinhasBuffer());
    b->Gravado = false;
    b->Conteudo.clear();
  }
  const core::Date hoje = Hoje ? Hoje() : hojeLocal();
  // Must be set before the checks below, whose messages reach the caller through it. Unlike the
  // missing dates or name above, these are reported findings.
  proprio_.OnError = [this](const std::string& m) { reportar(m); };
  proprio_.Check(dtIni_.civil().day == 1,
                 "CHECAGEM INICIAL: A data inicial deve corresponder ao primeiro dia do mês informado!");
  proprio_.Check(!(dtFin_ < dtIni_), "CHECAGEM INICIAL: A data final deve se maior que a data inicial!");
  proprio_.Check(!(hoje < dtFin_), "CHECAGEM INICIAL: A data final \"%s\" não pode ser superior a data atual \"%s\"!",
                 {core::displayDate(dtFin_), core::displayDate(hoje)});
  proprio_.Check(ultimoDiaDoMes(dtFin_),
                 "CHECAGEM INICIAL: A data final deve corresponder ao último dia do mês informado!");
  // Entries are only ever appended, so leftovers from an earlier run would be listed and counted
  // again in block 9.
  bloco9_->Registro9900().Clear();
  iniciado_ = true;
}

void TZAZiSPEDPisCofins::entrada(const std::string& reg, int n) {
  TRegistro9900& e = bloco9_->Registro9900().New();
  e.REG_BLC = reg;
  e.QTD_REG_BLC = n;
}

void TZAZiSPEDPisCofins::fechar(TZAZiSPED& b) {
  entrada(b.CodigoAbertura(), 1);
  // A block without data gets just two entries, for its opening and closing registers, each with a
  // count of 1.
  if (b.Abertura().IND_MOV == imComDados) {
    std::vector<Entrada9900> tipos;
    b.EntradasRegistros(tipos);
    for (const Entrada9900& t : tipos) entrada(t.REG_BLC, t.QTD_REG_BLC);
  }
  entrada(b.CodigoFechamento(), 1);
  b.EscreverFechamento();
  b.Gravado = true;
}

void TZAZiSPEDPisCofins::escrever(TZAZiSPED& b, bool fecha) {
  b.EscreverAbertura();
  // With `fecha` false, a block with data is flushed but stays open, Gravado remaining false, so a
  // later call enters here again. A block without data is closed whatever `fecha` says.
  if (fecha || b.Abertura().IND_MOV == imSemDados) fechar(b);
  b.WriteBuffer();
  b.Conteudo.clear();
}

void TZAZiSPEDPisCofins::WriteBloco_0() {
  if (!iniciado_) throw std::runtime_error("Métodos \"IniciaGeracao\" não foi executado");
  TBloco_0& b = *bloco0_;
  if (b.Gravado) return;
  // Register 0000 precedes the block's opening register, which is where the entries made by fechar
  // begin, so it is entered here.
  entrada("0000", 1);
  b.WriteRegistro0000();
  escrever(b, true);
}

void TZAZiSPEDPisCofins::WriteBloco_A(bool FechaBloco) {
  if (blocoA_->Gravado) return;
  WriteBloco_0();
  escrever(*blocoA_, FechaBloco);
}

void TZAZiSPEDPisCofins::WriteBloco_C(bool FechaBloco) {
  if (blocoC_->Gravado) return;
  // Passing true also closes a block A that was left open by WriteBloco_A(false), before any line
  // of block C is written.
  WriteBloco_A(true);
  escrever(*blocoC_, FechaBloco);
}

void TZAZiSPEDPisCofins::WriteBloco_D() {
  if (blocoD_->Gravado) return;
  WriteBloco_C(true);
  escrever(*blocoD_, true);
}

void TZAZiSPEDPisCofins::WriteBloco_F() {
  if (blocoF_->Gravado) return;
  WriteBloco_D();
  escrever(*blocoF_, true);
}

// Block I belongs to the files of 2014 on, with or without data.
void TZAZiSPEDPisCofins::WriteBloco_I() {
  // Has to run before the date test: for a period before 2014 this method writes no block I, yet
  // block M still relies on it to bring out blocks 0 to F.
  WriteBloco_F();
  if (dtIni_ < core::Date::fromCivil(2014, 1, 1)) return;
  if (blocoI_->Gravado) return;
  escrever(*blocoI_, true);
}

void TZAZiSPEDPisCofins::WriteBloco_M() {
  if (blocoM_->Gravado) return;
  WriteBloco_I();
  escrever(*blocoM_, true);
}

void TZAZiSPEDPisCofins::WriteBloco_P() {
  WriteBloco_M();
  if (blocoP_->Gravado) return;
  // Always a consistent pair: block P itself decides whether its contents go
  // out (and reports what it leaves out).
  escrever(*blocoP_, true);
}

void TZAZiSPEDPisCofins::WriteBloco_1() {
  if (bloco1_->Gravado) return;
  WriteBloco_P();
  escrever(*bloco1_, true);
}

void TZAZiSPEDPisCofins::WriteBloco_9() {
  if (bloco9_->Gravado) return;
  WriteBloco_1();
  TBloco_9& b = *bloco9_;
  entrada("9001", 1);
  b.WriteRegistro9001();
  // Register 9900 counts itself and the two entries added next. With 40 entries so far, 9001
  // included, the value is 40 + 1 + 2 = 43, the list's final length.
  entrada("9900", b.Registro9900().Count() + 1 + 2);
  entrada("9990", 1);
  entrada("9999", 1);
  b.WriteRegistro9900();
  b.WriteRegistro9990();
  int total = bloco0_->QtdLinhas() + bloco1_->QtdLinhas() + blocoA_->QtdLinhas() + blocoC_->QtdLinhas() +
              blocoD_->QtdLinhas() + blocoF_->QtdLinhas() + blocoM_->QtdLinhas() + blocoP_->QtdLinhas() +
              b.QtdLinhas();
  // Uses the same date limit as WriteBloco_I, so block I's lines enter the total exactly when the
  // block is written. The counters must be read before LimpaRegistros, which sets them back to 0.
  if (!(dtIni_ < core::Date::fromCivil(2014, 1, 1))) total += blocoI_->QtdLinhas();
  b.Registro9999().QTD_LIN = total;
  b.WriteRegistro9999();
  b.Gravado = true;
  b.WriteBuffer();
  b.Conteudo.clear();
}

bool TZAZiSPEDPisCofins::SaveFileTXT() {
  bool iniciou = false, gravou = false;
  try {
    IniciaGeracao();
    iniciou = true;
    WriteBloco_0();
    // Blocks without data are not lost by these tests. If only C has data, WriteBloco_C writes 0,
    // A and C, and WriteBloco_9 then brings out D to 1 through its chain.
    if (blocoA_->Abertura().IND_MOV == imComDados) WriteBloco_A(true);
    if (blocoC_->Abertura().IND_MOV == imComDados) WriteBloco_C(true);
    if (blocoD_->Abertura().IND_MOV == imComDados) WriteBloco_D();
    if (blocoF_->Abertura().IND_MOV == imComDados) WriteBloco_F();
    if (blocoI_->Abertura().IND_MOV == imComDados) WriteBloco_I();
    if (blocoM_->Abertura().IND_MOV == imComDados) WriteBloco_M();
    if (blocoP_->Abertura().IND_MOV == imComDados) WriteBloco_P();
    if (bloco1_->Abertura().IND_MOV == imComDados) WriteBloco_1();
    WriteBloco_9();
    if (!AntesDeGravar || AntesDeGravar()) {
      // An unset AntesDeGravar counts as consent. This overload throws on failure, which leads to
      // the catch block, where the temporary file is removed.
      std::filesystem::rename(temporario(), destino());
      gravou = true;
    } else {
      std::error_code ec;
      std::filesystem::remove(temporario(), ec);
    }
  } catch (...) {
    // The temporary file is deleted only once IniciaGeracao has succeeded. The error_code form
    // keeps a failed delete from replacing the exception being rethrown.
    if (iniciou) {
      std::error_code ec;
      std::filesystem::remove(temporario(), ec);
    }
    // The records are freed even when the start was refused, for example for a missing date, so
    // the caller must fill the blocks again before retrying.
    LimpaRegistros();
    proprio_.Conteudo.clear();
    iniciado_ = false;
    throw;
  }
  LimpaRegistros();
  proprio_.Conteudo.clear();
  iniciado_ = false;
  return gravou;
}

void TZAZiSPEDPisCofins::LimpaRegistros() {
  for (TZAZiSPED* b : {static_cast<TZAZiSPED*>(bloco0_.get()), static_cast<TZAZiSPED*>(bloco1_.get()),
                       static_cast<TZAZiSPED*>(bloco9_.get()), static_cast<TZAZiSPED*>(blocoA_.get()),
                       static_cast<TZAZiSPED*>(blocoC_.get()), static_cast<TZAZiSPED*>(blocoD_.get()),
                       static_cast<TZAZiSPED*>(blocoF_.get()), static_cast<TZAZiSPED*>(blocoI_.get()),
                       static_cast<TZAZiSPED*>(blocoM_.get()), static_cast<TZAZiSPED*>(blocoP_.get())})
    b->LimpaRegistros();
  for (TZAZiSPED* b : blocos())
    if (b != bloco0_.get() && b != bloco9_.get()) b->Abertura().IND_MOV = imSemDados;
  // Clearing block 0 empties register 0000 too, so the period is put back from the component's own
  // copy and another file for the same period needs no new dates.
  bloco0_->Registro0000().DT_INI = dtIni_;
  bloco0_->Registro0000().DT_FIN = dtFin_;
}

}  // namespace orvane::sped::contribuicoes
