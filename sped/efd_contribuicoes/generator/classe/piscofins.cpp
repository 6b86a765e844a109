/*
 * Builds the EFD-Contribuições file of one fiscal book: it reads the documents in a read-only
 * transaction, fills the record tree held by fsped and saves that tree as text. Gerar drives the
 * run: book, company and period first, then the branch files, then the blocks in order, and the
 * units last because the blocks still add to them. Documents declare their participants and
 * products on first use, through caches that Gerar clears at the start. Messages gather in one
 * list while the blocks run, and that list is put to the person before the file is written. A
 * parent register has to be opened before the methods that add its children are called.
 */
#include "sped/efd_contribuicoes/generator/classe/piscofins.h"

#include <fstream>
#include <set>
#include <tuple>

#include "core/errors.h"
#include "core/text.h"
#include "fiscal/books/controller/arquivos_livro.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/dfe/checks.h"
#include "sped/efd_contribuicoes/reader/classe/importar.h"
#include "sped/efd_icms_ipi/classe/valores_efd.h"

namespace orvane::sped {

using namespace contribuicoes;
using persistence::session;

namespace {

// The handler sits in a function-local static, so it is built on first use and can be installed at
// any point of the program's start. One handler serves every TPisCofins.
TPisCofins::DialogoPeriodo& dialogoPeriodoPisCofins() {
  static TPisCofins::DialogoPeriodo d;
  return d;
}

std::string digitosPc(std::string_view s) { return platform::dfe::onlyDigits(s); }
// A CNPJ keeps its letters (the alphanumeric form) and drops its punctuation.
std::string cnpjPc(std::string_view s) { return platform::dfe::lettersAndDigits(s); }

// The PIS and COFINS situation of an item issued without one: its NF-e
// declared "99" (other operations), nothing due.
std::string SituacaoSemDefinicao() { return "99"; }

// "9" becomes "09", which the comparisons with two-digit codes rely on. A blank text stays empty
// instead of turning into "00", so a caller can still see that the code is missing; three
// characters or more pass unchanged.
std::string doisDigitos(std::string s) {
  s = core::trimBlanks(s);
  while (!s.empty() && s.size() < 2) s.insert(s.begin(), '0');
  return s;
}

// A coded field read from the database; an empty value keeps the default.
template <class E>
E codigoPc(const std::string& valor, E padrao) {
  const std::string v = core::trimBlanks(valor);
  return v.empty() ? padrao : LerEnum<E>(v);
}

// Status "01" to "08" give the situation of that number; any other, regular.
TZAZiCodSit situacaoC100(const std::string& st) {
  // The digit is cast straight to the enum, so "02" gives the enumerator of value 2. The mapping
  // holds as long as TZAZiCodSit keeps its numbering. "00", "09" and a blank fall through to
  // regular.
  if (st.size() == 2 && st[0] == '0' && st[1] >= '1' && st[1] <= '8') return static_cast<TZAZiCodSit>(st[1] - '0');
  return sdfRegular;
}

TZAZiIndFrt freteC100(const std::string& tp) {
  const std::string t = core::trimBlanks(tp);
  // A single digit from 0 to 4 is the enumerator's own number. A blank, a longer text or any other
  // digit gives tfSemCobrancaFrete.
  if (t.size() == 1 && t[0] >= '0' && t[0] <= '4') return static_cast<TZAZiIndFrt>(t[0] - '0');
  return tfSemCobrancaFrete;
}

// Pads on the left, so "123" with n 14 gets eleven blanks before it. The size test comes first
// because n - s.size() is unsigned and would wrap for a longer text. The width counts bytes, which
// suits the numeric keys it is used for.
std::string alinharDireita(const std::string& s, std::size_t n) {
  return s.size() >= n ? s : std::string(n - s.size(), ' ') + s;
}

}  // namespace

TPisCofins::TPisCofins() = default;
TPisCofins::~TPisCofins() = default;

// Replaces the handler installed before. With an empty one, SelecionarPeriodo aborts the run of a
// company that has to be asked for its dates.
void TPisCofins::instalarDialogoPeriodo(DialogoPeriodo d) { dialogoPeriodoPisCofins() = std::move(d); }

// The company's name and the month the period starts in make the file name: "ACME S/A" with a
// start in March 2024 gives "PISCOFINS ACME S_A 202403.txt". Two periods starting in the same
// month share one name, which is where the replace question in Gerar comes in.
std::string TPisCofins::NomeArquivo(const std::string& nmempresa, core::Date inicio) {
  const auto c = inicio.civil();
  char ym[8];
  // Year and month take six characters and the terminator one, which fits the eight bytes;
  // snprintf cuts a longer text instead of running past the buffer.
  std::snprintf(ym, sizeof ym, "%04d%02d", c.year, c.month);
  // A name such as "ACME S/A" must not turn the file into a path.
  std::string nome;
  for (char ch : nmempresa) nome += std::string("\\/:*?\"<>|").find(ch) == std::string::npos ? ch : '_';
  return "PISCOFINS " + nome + " " + ym + ".txt";
}

// The layout follows the period's start, not today's date, so an old book generated again keeps
// the layout of its time. Each limit is the first day of the next layout: 30/06/2012 still gives
// 101 and 01/07/2012 gives 201. The tests run from the oldest limit up and the first match wins,
// so a new limit belongs after the last one.
TZAZiVersaoLeiauteSPEDContribuicoes TPisCofins::VersaoLeiaute(core::Date d) {
  if (d < core::Date::fromCivil(2012, 7, 1)) return vlVersao101;
  if (d < core::Date::fromCivil(2018, 6, 1)) return vlVersao201;
  if (d < core::Date::fromCivil(2019, 1, 1)) return vlVersao202;
  if (d < core::Date::fromCivil(2020, 1, 1)) return vlVersao310;
  return vlVersao320;
}

// Moves the first bar on by one step with its text and takes the second back to zero. fpgb can be
// null, before the progress starts or when none is given, and the run then goes on without it.
void TPisCofins::Passo(const std::string& texto) {
  if (fpgb) {
    fpgb->step(0, texto);
    fpgb->setPosition(1, 0);
  }
}

// The correction names the table, the key and the field where the data can be mended, so the entry
// leads to a record. Code that pushes to ferro_ directly adds a text without one.
void TPisCofins::Erro(std::string texto, Correcao c, bool bloqueia) {
  fcorrecoes.adicionar(ferro_, std::move(texto), std::move(c), bloqueia);
}

// For a message that has no single record to point to, such as a missing access key or a number
// too long for its field.
void TPisCofins::Bloqueio(std::string texto) { fcorrecoes.bloquear(ferro_, std::move(texto)); }

// Runs a statement in the run's transaction and calls f once a row. The same row object is passed
// each time, so a callback has to copy out what it keeps. Without rows f is not called, and the
// caller's variables hold their initial values. Callbacks do start further queries, which works
// because each call has a Statement of its own.
void TPisCofins::Consultar(const std::string& sql, const platform::db::Params& params,
                           const std::function<void(TLinhaSql&)>& f) {
  platform::db::Statement st(*ftr, sql);
  // P() brings four parameters while many statements name fewer, so the set goes through
  // ParametrosDaInstrucao together with the statement's text before it is bound.
  st.setAll(ParametrosDaInstrucao(sql, params));
  st.execute();
  TLinhaSql q(st);
  while (st.fetch()) f(q);
  st.closeCursor();
}

// The parameters shared by the queries: company, book, first and last day. They are built anew on
// each call, so they follow the dates that SelecionarPeriodo may have narrowed.
platform::db::Params TPisCofins::P() const {
  return {{"e", session().cdempresa()}, {"l", flp1a.cdlp1a}, {"i", flp1a.dtinicio}, {"f", flp1a.dtfinal}};
}

// Lets the person narrow the period when the company is set to ask for it. The dates are taken
// over after both limits were checked, so a refused answer leaves the book's period as it was.
// With a book of 01/03 to 31/03, a start of 10/03 is accepted and one of 28/02 is refused.
void TPisCofins::SelecionarPeriodo() {
  if (fempresa.bogerarspedpordata != "S") return;
  core::Date inicio = flp1a.dtinicio, fim = flp1a.dtfinal;
  const DialogoPeriodo& d = dialogoPeriodoPisCofins();
  // No handler installed and a dialog that was cancelled end the same way, with Abort.
  if (!d || !d(inicio, fim)) throw core::Abort();
  if (inicio < flp1a.dtinicio)
    throw core::ValidationError("Data inicial não pode ser menor do que a data do livro fiscal.");
  if (fim > flp1a.dtfinal) throw core::ValidationError("Data final não pode ser maior do que a data do livro fiscal.");
  // The narrowed dates replace those of the loaded book, and P(), the file name, the layout
  // version and register 0000 read them there. This has to be done before any of those is used.
  flp1a.dtinicio = inicio;
  flp1a.dtfinal = fim;
}

// True means the file was saved, and arquivo_ is set on that path alone. False means that the
// person declined or that the messages stopped the file. A missing book or company, and an error
// while saving, raise ValidationError instead.
bool TPisCofins::Gerar(const TParamEFD& param) {
  fparam = param;
  ferro_.clear();
  fcorrecoes.limpar();
  // The caches have to go with the old tree. A product still listed in fproduto0200 would be
  // skipped by AdicionarProduto0200, and its 0200 would be absent from the new file; the same goes
  // for a participant left in fparticipante.
  funidade.clear();
  fproduto0200.clear();
  fparticipante.clear();
  fcodigoPorChave.clear();
  fdocumentosA100.clear();
  // This pointer leads into the tree of the former fsped, which is replaced below.
  // GerarRegistro0140 sets it again before the first participant is read.
  fRegistro0140 = nullptr;
  fimportouFiliais = false;
  fcaixaF500 = false;
  fnaturezaC170.clear();
  fretidopis = fretidocofins = fdeduzidopis = fdeduzidocofins = core::Currency();
  fisentaspis.clear();
  fisentascofins.clear();
  fsped = std::make_unique<TZAZiSPEDPisCofins>();
  // Today is the server's date, so the clock of the workstation has no say in whether the period
  // has ended.
  fsped->Hoje = [] { return core::Date(session().serverTimestamp()); };
  // The guard ends the transaction and then the progress on each way out, exceptions and early
  // returns included. It holds references, so it acts on what the two pointers hold at that
  // moment; resetting one that is already empty does nothing, which allows the explicit
  // ftr.reset() further down.
  struct Fim {
    std::unique_ptr<core::Progress>& p;
    std::unique_ptr<platform::db::Transaction>& t;
    ~Fim() {
      t.reset();
      p.reset();
    }
  } fim{fpgb, ftr};
  core::Interaction& p = session().interaction();
  if (!flp1a.Lerdados(param.codigo)) throw core::ValidationError("Livro fiscal não encontrado.");
  if (!fempresa.CarregarEmpresa(session().cdempresa())) throw core::ValidationError("Empresa não encontrada.");
  // What the opening and register 0100 cannot go without, and the period
  // asked, before the progress starts.
  fiscal::TArquivosLivro::ConferirEmpresa(fiscal::TArquivosLivro::ArquivoSped::Contribuicoes);
  // Has to come after Lerdados, whose dates it offers and checks against, and before the CT-e
  // rates are checked, because that check gets the period actually chosen.
  SelecionarPeriodo();
  fiscal::TArquivosLivro::ConferirAliquotasCte(flp1a.dtinicio, flp1a.dtfinal);
  // A period that has not ended is told here, before the run, and the person
  // decides; the component's own start check would only list it at the end.
  const core::Date hoje = fsped->Hoje();
  // The comparison is strict, so a period ending on the 31st counts as open on the 30th and as
  // ended on the 31st. The flag is used twice more below, to drop the component's own message on a
  // date later than today, which the person has already answered for.
  const bool periodoAberto = hoje < flp1a.dtfinal;
  if (periodoAberto &&
      p.ask(core::MessageKind::Confirmation,
            "O período do livro termina em " + core::displayDate(flp1a.dtfinal) + ", depois de hoje (" +
                core::displayDate(hoje) +
                "): o arquivo de um período que não terminou não pode ser transmitido.\rDeseja gerá-lo assim mesmo?",
            core::ButtonYes | core::ButtonNo) != core::ButtonYes)
    return false;
  fpgb = p.startProgress("Sped PIS/COFINS", 2);
  if (fpgb) fpgb->setMax(0, 45);
  // All the queries of the run go through this one transaction. It is read-only: data supplied for
  // the file, such as an implied country, is not stored.
  ftr = std::make_unique<platform::db::Transaction>(session().confire(), platform::db::Transaction::Mode::ReadOnly);
  fsped->setDelimitador("|");
  // The municipality codes of 0000 and 0100 are checked against the national table.
  std::set<int> municipios{9999999};
  Consultar("select cdmunicipio from municipio", {},
            [&](TLinhaSql& q) { municipios.insert(static_cast<int>(q.i("cdmunicipio"))); });
  // The set moves into the callback because the callback stays in fsped, which outlives this
  // method and its locals.
  fsped->Bloco_0().MunicipioValido = [m = std::move(municipios)](int codigo) { return m.count(codigo) > 0; };
  fsped->setPath(param.diretorio.string());
  fsped->setArquivo(NomeArquivo(fempresa.nmempresa, flp1a.dtinicio));
  // The branch files come first, because later steps look at what they brought: the accountant in
  // 0100, the accounts in 0500, the establishments in C010 and the state of block A.
  ImportarFiliais(param.filename);
  GerarBloco0();
  GerarBlocoA();
  GerarBlocoC();
  GerarBlocoD();
  GerarBlocoF();
  GerarBlocoM();
  GerarBloco1();
  // The units are declared this late because AdicionarProduto0200 still adds to funidade while the
  // blocks run. Both places that add look the code up first, so each unit gives one 0190.
  for (const auto& [cd, nm] : funidade) {
    TRegistro0190& u = fsped->Bloco_0().Registro0190New();
    u.UNID = cd;
    u.DESCR = nm;
  }
  // The component's own start checks join the list before the question.
  for (const std::string& m : fsped->Mensagens())
    if (!periodoAberto || m.find("não pode ser superior a data atual") == std::string::npos) Bloqueio(m);
  // Emptied here so that the hook run before saving sees just the messages raised while writing,
  // not these a second time.
  fsped->LimparMensagens();
  Passo("Bloco 9");
  // The person sees the whole list at once. A false answer drops the records and ends the run with
  // no file touched.
  if (!fiscal::ConferirListaDeErros(p, ferro_, fcorrecoes)) {
    fsped->LimpaRegistros();
    return false;
  }
  // All the data is in memory by now, so the transaction ends here and is not held open while the
  // person answers the next question or while the file is written.
  ftr->commit();
  ftr.reset();
  // An existing file is replaced only when the person says so.
  if (!fiscal::PodeGravarArquivo(p, std::filesystem::path(fsped->Path()) / fsped->Arquivo())) {
    fsped->LimpaRegistros();
    return false;
  }
  Passo("Gerar Txt");
  fsped->setLinhasBuffer(1000);
  fsped->setDT_INI(flp1a.dtinicio);
  fsped->setDT_FIN(flp1a.dtfinal);
  // The component's checks made while writing are the validator's: one of
  // them keeps the file from taking its name (the file there stays as it
  // was) and goes to the list as an error.
  std::vector<std::string> naGravacao;
  // The hook tells SaveFileTXT whether to go on: it answers true when no message was left after
  // the filter for an open period. What it collects is used below, after the save has returned.
  fsped->AntesDeGravar = [&] {
    for (const std::string& m : fsped->Mensagens())
      if (!periodoAberto || m.find("não pode ser superior a data atual") == std::string::npos) naGravacao.push_back(m);
    fsped->LimparMensagens();
    return naGravacao.empty();
  };
  bool gravado = false;
  try {
    gravado = fsped->SaveFileTXT();
  } catch (const std::runtime_error& e) {
    throw core::ValidationError(persistence::MensagemErro(e));
  }
  // The hook refers to locals of this method, so it is taken off once the save has returned.
  fsped->AntesDeGravar = {};
  // The answer to the list is not read here. The save has already been refused, so the messages
  // are shown to inform and the result is false either way.
  if (!gravado) {
    for (std::string& m : naGravacao) Bloqueio(std::move(m));
    fiscal::ConferirListaDeErros(p, ferro_, fcorrecoes);
    return false;
  }
  arquivo_ = std::filesystem::path(fsped->Path()) / fsped->Arquivo();
  return true;
}

// ---------------------------------------------------------------- branch files

void TPisCofins::ImportarFiliais(const std::string& filename) {
  // Takes a text with one path a line, drops a trailing carriage return and skips blank lines.
  // Each file is checked by its opening line before it is read: a file that is absent or does not
  // open with 0000 stops the run, while one of another period or company is listed and passed
  // over. An empty text leaves the run without branch files.
  std::vector<std::string> arquivos;
  for (std::string linha : core::split(filename, '\n')) {
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    if (!core::trimBlanks(linha).empty()) arquivos.push_back(linha);
  }
  // The first eight characters of a CNPJ are shared by all establishments of a company, so
  // 11222333000181 and its branches compare equal on 11222333. The punctuation is removed before
  // the cut.
  const std::string raiz = cnpjPc(fempresa.nucnpj).substr(0, 8);
  for (const std::string& arquivo : arquivos) {
    Passo("Importando " + arquivo);
    // The file's opening line says its period and its establishment: a file of
    // another period or of another company is reported and left out.
    std::ifstream in(std::filesystem::path(arquivo), std::ios::binary);
    if (!in) throw core::ValidationError("Arquivo da filial " + arquivo + " não encontrado.");
    // The opening line in the file's own encoding, as the reader will read it.
    std::string bytes(4096, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer ends the read early. gcount gives the bytes really read, and
    // the cut keeps the unused zeros of the buffer out of the text.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    std::string primeira = TextoDoArquivoEfd(bytes);
    // Without a line end the search gives npos, and the whole text counts as the opening line.
    primeira = primeira.substr(0, primeira.find_first_of("\r\n"));
    // The line starts with the delimiter, so f[0] is empty and the register's name is f[1]. The
    // dates are f[6] and f[7] and the CNPJ is f[9], which is why fewer than ten parts are refused
    // before any of them is read.
    const std::vector<std::string> f = core::split(primeira, '|');
    if (f.size() < 10 || f[1] != "0000")
      throw core::ValidationError("Arquivo da filial " + arquivo + " não começa pelo registro 0000.");
    // Both dates are compared as text in the file's own form, against the period after any
    // narrowing. A branch file of the whole month does not match a run narrowed to part of it.
    if (f[6] != DataEfd(flp1a.dtinicio) || f[7] != DataEfd(flp1a.dtfinal)) {
      ferro_.push_back("Arquivo da filial " + arquivo + " é do período " + f[6] + " a " + f[7] +
                       ", não do livro: não foi importado.");
      continue;
    }
    if (cnpjPc(f[9]).substr(0, 8) != raiz) {
      ferro_.push_back("Arquivo da filial " + arquivo + " é do CNPJ " + f[9] +
                       ", de outra empresa: não foi importado.");
      continue;
    }
    TZAZiSpedPCImportar leitor;
    leitor.Arquivo = arquivo;
    // The reader puts its records straight into the tree this run goes on filling. It gets a plain
    // pointer, and fsped remains the owner.
    leitor.ZAZiSpedPisCofins = fsped.get();
    // Several files may be chosen together: the refusal names the one refused.
    try {
      leitor.Importar();
    } catch (const std::runtime_error& e) {
      throw core::ValidationError("Arquivo da filial " + arquivo + " não foi importado. " + persistence::MensagemErro(e));
    }
    // Reached after a file was read in full; files passed over do not count. GerarBlocoA uses the
    // flag to choose how its block opens.
    fimportouFiliais = true;
  }
}

// ---------------------------------------------------------------- block 0

void TPisCofins::GerarBloco0() {
  // Writes the opening, the accountant, the tax regime, the establishment and the accounts. It has
  // to run before the blocks with documents, because LerParticipante searches the 0150 list of the
  // establishment opened here.
  Passo("Bloco 0");
  fsped->setDT_INI(flp1a.dtinicio);
  fsped->setDT_FIN(flp1a.dtfinal);
  try {
    fsped->IniciaGeracao();
  } catch (const std::runtime_error& e) {
    throw core::ValidationError(persistence::MensagemErro(e));
  }
  fsped->setLinhasBuffer(1000);
  TRegistro0000& r = fsped->Bloco_0().Registro0000New();
  r.COD_VER = VersaoLeiaute(flp1a.dtinicio);
  r.TIPO_ESCRIT = LerEnum<TZAZiTipoEscrit>(std::to_string(flp1a.cdtpescrituracao));
  // Code 0 of the special situation is "Abertura": only an empty column means none
  // (the record reads both as zero).
  Consultar("select cdindicadorsituacaoespecial from lp1a where cdempresa=:e and cdlp1a=:l", P(), [&](TLinhaSql& q) {
    if (!q.nulo("cdindicadorsituacaoespecial"))
      r.IND_SIT_ESP = LerEnum<TZAZiIndSitEsp>(std::to_string(q.i("cdindicadorsituacaoespecial")));
  });
  r.NUM_REC_ANTERIOR = flp1a.nureciboanterior;
  r.DT_INI = flp1a.dtinicio;
  r.DT_FIN = flp1a.dtfinal;
  r.NOME = fempresa.rzsocial;
  r.CNPJ = cnpjPc(fempresa.nucnpj);
  r.UF = fempresa.uf.sguf;
  r.COD_MUN = fempresa.cdmunicipio;
  r.SUFRAMA = fempresa.cdsuframa;
  // The field's initial value is passed as the default, so a blank column leaves the record as it
  // was made. The same argument tells codigoPc which enum to read.
  r.IND_NAT_PJ = codigoPc(fempresa.cdindicadorpessoajuridica, r.IND_NAT_PJ);
  r.IND_ATIV = codigoPc(fempresa.cdindicadoratividade, r.IND_ATIV);
  TRegistro0001& a = fsped->Bloco_0().Registro0001New();
  a.IND_MOV = imComDados;
  // An accountant that came with a branch file is kept, and the company's own is added when the
  // list is empty. Repeats among the branch files are removed a few lines below.
  if (a.Registro0100.Count() == 0) {
    Passo("Registro 0100");
    GerarRegistro0100();
  }
  RemoverContadorRepetido();
  GerarRegistro0110();
  GerarRegistro0140();
  GerarRegistro0500();
}

// Fills the accountant's register from the company and its accountant data. A text too long for
// the layout is listed when the accountant has a supplier record, since the correction points to
// that record and needs its key.
void TPisCofins::GerarRegistro0100() {
  const masterdata::TEmpresaContador& c = fempresa.contador;
  TRegistro0100& r = fsped->Bloco_0().Registro0100New();
  r.NOME = fempresa.ObterNmContador();
  r.CPF = digitosPc(fempresa.ObterNucpfContador());
  r.CRC = fempresa.nucrc;
  r.CNPJ = cnpjPc(c.nucnpj);
  r.CEP = digitosPc(c.nucep);
  r.ENDERECO = c.dsendereco;
  r.NUM = c.dsnumero;
  r.COMPL = c.dscomplemento;
  r.BAIRRO = c.nmbairro;
  // The layout's phone has ten digits (area code and number): the eleventh of
  // a mobile number is left out, as the file has always carried it.
  // END, COMPL and BAIRRO have sixty characters in the layout: longer, the file
  // is refused; mended on the firm's supplier record.
  if (c.cdfornecedor != 0)
    for (auto [texto, campo, nome] : {std::tuple{&c.dsendereco, "dsendereco", "Endereço"},
                                      std::tuple{&c.dscomplemento, "dscomplemento", "Complemento"},
                                      std::tuple{&c.nmbairro, "nmbairro", "Bairro"}})
      if (core::utf8Length(core::trimBlanks(*texto)) > 60)
        Erro(std::string("O campo ") + nome + " tem mais de 60 caracteres para o contador " +
                 core::trimBlanks(c.rzsocial) + ".",
             Correcao{"fornecedor", c.cdfornecedor, campo}, true);
  r.FONE = digitosPc(c.nufone1).substr(0, 10);
  r.FAX = digitosPc(c.nufax).substr(0, 10);
  r.EMAIL = c.email;
  r.COD_MUN = c.cdmunicipio;
}

// Branch files may each bring the same accountant: one 0100 per CPF, the first.
void TPisCofins::RemoverContadorRepetido() {
  // Compares every entry with those after it. The inner loop walks from the end towards i, so a
  // deletion does not shift an entry still to be visited. CPFs A, B, A, A become A, B; two entries
  // with an empty CPF count as the same.
  TLista<TRegistro0100>& l = fsped->Bloco_0().Registro0001().Registro0100;
  for (int i = 0; i < l.Count(); ++i)
    for (int j = l.Count() - 1; j > i; --j)
      if (l.Items(j).CPF == l.Items(i).CPF) l.Delete(j);
}

// The tax regime of the company. Each code is taken when its column is filled; otherwise the
// record's initial value stands, so the registers follow the company's settings and not the
// documents.
void TPisCofins::GerarRegistro0110() {
  Passo("Registro 0110");
  TRegistro0110& r = fsped->Bloco_0().Registro0110New();
  r.COD_INC_TRIB = codigoPc(fempresa.cdindicadorincidencia, r.COD_INC_TRIB);
  if (!core::trimBlanks(fempresa.cdindicadorapropriacao).empty())
    r.IND_APRO_CRED = LerEnum<TZAZiIndAproCred>(fempresa.cdindicadorapropriacao);
  r.COD_TIPO_CONT = codigoPc(fempresa.cdindicadorcontribuicao, r.COD_TIPO_CONT);
  r.IND_REG_CUM = codigoPc(fempresa.cdind_reg_cum, r.IND_REG_CUM);
}

void TPisCofins::GerarRegistro0140() {
  Passo("Registro 0140");
  TRegistro0140& r = fsped->Bloco_0().Registro0140New();
  // Kept so that LerParticipante can search the participants already declared here. It points into
  // the tree of fsped and is valid as long as that tree is.
  fRegistro0140 = &r;
  r.COD_EST = "1";
  r.NOME = fempresa.rzsocial;
  r.CNPJ = cnpjPc(fempresa.nucnpj);
  r.UF = fempresa.uf.sguf;
  r.IE = digitosPc(fempresa.nuinscest);
  r.COD_MUN = fempresa.cdmunicipio;
  r.IM = fempresa.nuinscmunicipal;
  // Gathers the units into funidade and writes no register; Gerar writes them once all blocks have
  // run.
  GerarRegistro0190();
  GerarRegistro0450();
}

// Declares the complementary notes used by the purchase invoices of models 01 and 55 that have
// items in this book. The grouping returns a note once however many invoices carry it: three
// invoices with note 5 give a single 0450.
void TPisCofins::GerarRegistro0450() {
  Passo("Registro 0450");
  Consultar("select e.cdefd0450, e.nmefd0450 from efd0450 e join entradaefd0450 x on x.cdempresa=e.cdempresa and "
               "x.cdefd0450=e.cdefd0450 join entrada n on n.cdempresa=x.cdempresa and n.cdentrada=x.cdentrada where "
               "e.cdempresa=:e and n.nudocfiscalicms in ('01','55') and exists (select 1 from itlp1a t where "
               "t.cdempresa=n.cdempresa and t.cdlp1a=:l and t.cdentrada=n.cdentrada and t.cdtpimposto=1) group by "
               "e.cdefd0450, e.nmefd0450",
               P(), [this](TLinhaSql& q) {
                 TRegistro0450& r = fsped->Bloco_0().Registro0450New();
                 r.COD_INF = std::to_string(q.i("cdefd0450"));
                 r.TXT = q.s("nmefd0450");
               });
}

void TPisCofins::GerarRegistro0500() {
  fplcontabil0500.Carregar();
  for (const auto& c : fplcontabil0500) {
    // An account a branch file declared already is not declared again.
    if (fsped->Bloco_0().Registro0001().Registro0500.LocalizaRegistro(c->dsconta)) continue;
    TRegistro0500& r = fsped->Bloco_0().Registro0500New();
    r.DT_ALT = c->dtplcontabil0500;
    const std::string nat = core::trimBlanks(c->cdtpplcontabil0500);
    const char* const naturezas[] = {"01", "02", "03", "04", "05"};
    r.COD_NAT_CC = ncgOutras;
    // The position in the table is the enum's value: "01" gives 0 and "05" gives 4. A blank or any
    // other code keeps ncgOutras, set just before.
    for (int i = 0; i < 5; ++i)
      if (nat == naturezas[i]) r.COD_NAT_CC = static_cast<TZAZiNaturezaConta>(i);
    // "S" marks a heading account; everything else, a blank included, is declared as one that
    // takes entries.
    r.IND_CTA = c->tpindcta == "S" ? indCTASintetica : indCTAnalitica;
    r.NIVEL = std::to_string(c->nunivel);
    r.COD_CTA = c->dsconta;
    r.NOME_CTA = c->nmplcontabil0500;
    r.COD_CTA_REF = c->nunivelreferenciado;
    r.CNPJ_EST = cnpjPc(fempresa.nucnpj);
  }
}

// Finds the account of an item: the product's own when it has one, otherwise the one configured
// for the CFOP and tax situation. Callers that fill COFINS registers pass the COFINS situation in
// nustpis. With avisar false a CFOP without an account gives an empty text and no message, so
// callers can look it up without filling the list.
std::string TPisCofins::ContaItem(std::int64_t cdplcontabil0500, std::int64_t cdcfop, const std::string& nustpis,
                                  bool avisar) {
  if (cdplcontabil0500 != 0)
    return fplcontabil0500.Obtercod_cta(static_cast<std::int32_t>(cdplcontabil0500), "cdplcontabil0500", "");
  const std::string conta = fplcontabil0500.Obtercod_cta(static_cast<std::int32_t>(cdcfop), "cdcfop", nustpis);
  if (conta.empty() && avisar)
    Erro("O cfop " + std::to_string(cdcfop) + " não está configurado o plano de conta 0500 PIS/COFINS",
         {"plcontabil0500", 0, "nmplcontabil0500"});
  return conta;
}

void TPisCofins::GerarRegistro0190() {
  Passo("Registro 0190");
  // Under this same condition GerarBlocoC writes no documents of its own, so there are no units to
  // collect for it. Units of products met in block A still arrive through AdicionarProduto0200.
  if (fempresa.cdindicadorincidencia == "1" && fempresa.cdind_reg_cum != "9") return;
  AdicionarUnidades("saida");
  // Purchases count under regime 4, the same condition that lets block C read them.
  if (fempresa.cdtpregime == 4) AdicionarUnidades("entrada");
}

// The table name also builds the item table and the key columns: "saida" leads to itsaida and
// cdsaida. It goes into the statement as text, so it has to be one of the fixed names used in the
// code.
void TPisCofins::AdicionarUnidades(const std::string& tabela) {
  // Sales are placed in the period by their emission date and purchases by dtsaida.
  const std::string d = tabela == "saida" ? "dtemissao" : "dtsaida";
  Consultar("select u.cdunidade, u.nmunidade from " + tabela + " s join it" + tabela +
                   " i on i.cdempresa=s.cdempresa and i.cd" + tabela +
                   "=s.cd" + tabela +
                   " join produto p on p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto join unidade u on "
                   "u.cdempresa=p.cdempresa and u.cdunidade=p.cdunidade where s.cdempresa=:e and "
                   "coalesce(s.nudocfiscalicms,'') not in ('06','66','28','08','22','29') and s." +
                   d + " between :i and :f group by u.cdunidade, u.nmunidade",
               P(), [this](TLinhaSql& q) {
                 const std::string cd = std::to_string(q.i("cdunidade"));
                 // A unit found in sales and again in purchases stays listed once. The return
                 // leaves the callback for this row, and the reading goes on with the next.
                 for (const auto& u : funidade)
                   if (u.first == cd) return;
                 funidade.emplace_back(cd, q.s("nmunidade"));
               });
}

// The participant of a customer or supplier: its code, and its 0150 the first time.
std::string TPisCofins::ObterParticipante(const std::string& tabela, std::int64_t codigo) {
  // The table is part of the key, so customer 15 and supplier 15 do not share an entry. Caching
  // also keeps the messages about an incomplete record from being listed again for each of its
  // documents.
  const std::string chaveCache = tabela + ":" + std::to_string(codigo);
  if (auto it = fparticipante.find(chaveCache); it != fparticipante.end()) return it->second;
  const std::string cod = LerParticipante(tabela, codigo);
  fparticipante[chaveCache] = cod;
  return cod;
}

// Works out the code of a participant and declares its 0150 unless the establishment already has
// one under that code. The code is the document without its leading zeros, or the record's key
// when there is no document. The order matters: the code is settled against the other parties
// first, then an existing 0150 ends the method, and the checks of the address and country run just
// for a participant being declared.
std::string TPisCofins::LerParticipante(const std::string& tabela, std::int64_t codigo) {
  const bool fornecedor = tabela == "fornecedor";
  std::string cod;
  // Tells a record that does not exist from one whose columns are blank.
  bool lido = false;
  std::string rzsocial, tppessoa, nucnpj, nucpf, nuinscest, dsendereco, dsnumero, dscomplemento, nmbairro;
  std::int64_t cdpais = 0, cduf = 0, cdmunicipio = 0;
  Consultar("select rzsocial, tppessoa, nucnpj, nucpf, nuinscest, cdpais, cduf, cdmunicipio, dsendereco, "
               "dsnumero, dscomplemento, nmbairro from " +
                   tabela + " where cdempresa=:e and cd" + tabela + "=:c",
               {{"e", session().cdempresa()}, {"c", codigo}}, [&](TLinhaSql& q) {
                 lido = true;
                 rzsocial = q.s("rzsocial");
                 tppessoa = q.s("tppessoa");
                 nucnpj = q.s("nucnpj");
                 nucpf = q.s("nucpf");
                 nuinscest = q.s("nuinscest");
                 cdpais = q.i("cdpais");
                 cduf = q.i("cduf");
                 cdmunicipio = q.i("cdmunicipio");
                 dsendereco = q.s("dsendereco");
                 dsnumero = q.s("dsnumero");
                 dscomplemento = q.s("dscomplemento");
                 nmbairro = q.s("nmbairro");
               });
  // A tppessoa of "F" is identified by the CPF; any other value by the CNPJ, letters included.
  const std::string documento = tppessoa == "F" ? digitosPc(nucpf) : cnpjPc(nucnpj);
  {
    const auto inicio = documento.find_first_not_of('0');
    const std::string doc = inicio == std::string::npos ? std::string() : documento.substr(inicio);
    // A document 01234567000100 gives the code 1234567000100. One that is blank or all zeros gives
    // the record's key, except for customer 0, whose code is empty.
    cod = doc.empty() ? (!fornecedor && codigo == 0 ? std::string() : std::to_string(codigo)) : doc;
  }
  // Without a record there is nothing to declare, so the key is returned and no 0150 is made.
  // Customer 0 gives an empty code.
  if (!lido) return !fornecedor && codigo == 0 ? std::string() : std::to_string(codigo);
  // A code belongs to one party: a document (the same CPF or CNPJ is one participant
  // whether met as customer or supplier) or a key of one table. Without a document a
  // customer and a supplier may share a key (two parties abroad), and a short CPF without
  // its leading zeros may read as a key: the second met of a key takes its table's
  // initial, of a document its whole digits, so that neither is declared under the
  // other's name.
  {
    const bool deChave = cod == std::to_string(codigo) && documento.find_first_not_of('0') == std::string::npos;
    // The owner says whose code it is. Customer 15 without a document owns "15" as "cliente:15";
    // supplier 15 without one finds that owner and becomes "F15". A company met as customer and as
    // supplier has the same owner "J:" plus its CNPJ both times, and so keeps one code.
    const std::string dono = deChave ? tabela + ":" + cod : (tppessoa == "F" ? "F:" : "J:") + documento;
    const auto atual = fcodigoPorChave.find(cod);
    if (atual != fcodigoPorChave.end() && atual->second != dono)
      cod = deChave ? (fornecedor ? "F" : "C") + cod : documento;
    // emplace does not replace an entry, so the first party to take a code keeps it for the rest
    // of the run.
    fcodigoPorChave.emplace(cod, dono);
  }
  // The same party may come from the other table under another cache key. Its 0150 is there
  // already, and a second with the same code would repeat it.
  for (const auto& r : fRegistro0140->Registro0150)
    if (r->COD_PART == cod) return cod;
  const std::string tipo = fornecedor ? "fornecedor " : "cliente ";
  const std::string chave = std::to_string(codigo);
  auto noCadastro = [&](const char* campo) { return Correcao{tabela, codigo, campo}; };
  // A state other than 0, 1 and 99 implies Brazil, and the entry is a notice about the value
  // assumed. With one of those three the country stays 0 and the entry is raised as blocking.
  if (cdpais == 0) {
    // The country the state implies is used in the file only; the record is
    // left as it is and the error list names it.
    if (cduf != 0 && cduf != 1 && cduf != 99) {
      cdpais = 1058;
      Erro("O campo País não está preenchido para o " + tipo + alinharDireita(chave, 14) + " - " + rzsocial +
               ": 1058 (Brasil) considerado no arquivo.",
           noCadastro("cdpais"));
    } else {
      Erro("O campo País não está preenchido para o " + tipo + alinharDireita(chave, 14) + " - " + rzsocial + ".",
           noCadastro("cdpais"), true);
    }
  }
  if (cduf == 0) Erro("O campo UF não está preenchido para o " + tipo + chave + " - " + rzsocial + ".", noCadastro("cduf"));
  // This check has to follow the country step, because cdpais may just have become 1058. The
  // missing municipality then blocks the file for a participant in Brazil and is a notice for one
  // abroad.
  if (cdmunicipio == 0)
    Erro("O campo Município não está preenchido para o " + tipo + chave + " - " + rzsocial + ".",
         noCadastro("cdmunicipio"), cdpais == 1058);  // COD_MUN is declared for a participant in Brazil
  // ENDERECO, COMPL and BAIRRO have sixty characters in the layout: longer, the
  // file is refused.
  for (auto [texto, campo, nome] : {std::tuple{&dsendereco, "dsendereco", "Endereço"},
                                    std::tuple{&dscomplemento, "dscomplemento", "Complemento"},
                                    std::tuple{&nmbairro, "nmbairro", "Bairro"}})
    if (core::utf8Length(core::trimBlanks(*texto)) > 60)
      Erro(std::string("O campo ") + nome + " tem mais de 60 caracteres para o " + tipo + chave + " - " + rzsocial +
               ".",
           noCadastro(campo), true);
  TRegistro0150& r = fsped->Bloco_0().Registro0150New();
  r.COD_PART = cod;
  r.NOME = rzsocial;
  r.COD_PAIS = std::to_string(cdpais);
  const std::string invalido =
      fornecedor ? "Fornecedor " + chave + " está com o cnpj inválido." : "cliente " + chave + " está com o cnpj inválido.";
  // CNPJ and CPF are declared, and checked, for a participant in Brazil.
  const bool noBrasil = r.COD_PAIS == "1058";
  if (tppessoa == "J" && !platform::dfe::validarCNPJ(cnpjPc(nucnpj))) Erro(invalido, noCadastro("nucnpj"), noBrasil);
  if (tppessoa == "F" && !platform::dfe::validarCPF(digitosPc(nucpf))) Erro(invalido, noCadastro("nucpf"), noBrasil);
  // For a participant abroad these four fields keep the values the record was made with.
  if (r.COD_PAIS == "1058") {
    r.CNPJ = cnpjPc(nucnpj);
    r.CPF = digitosPc(nucpf);
    r.IE = digitosPc(nuinscest);
    r.COD_MUN = static_cast<int>(cdmunicipio);
  }
  r.ENDERECO = dsendereco;
  r.NUM = dsnumero;
  r.COMPL = dscomplemento;
  r.BAIRRO = nmbairro;
  return cod;
}

// Declares a product the first time an item uses it and checks its record on that occasion. The
// methods that write items call it before naming the product, so each COD_ITEM they write has its
// 0200.
void TPisCofins::AdicionarProduto0200(std::int64_t cdproduto) {
  if (fproduto0200.count(cdproduto)) return;
  bool lido = false;
  std::string nm, tpitem, ncm, bonuclfiscal;
  std::int64_t cdunidade = 0, cdlista = 0;
  // The item type is joined from the left, so a product without one is still found; bonuclfiscal
  // is then blank and the rule for a required NCM does not apply.
  Consultar("select p.nmproduto, p.cdunidade, p.cdtpitem, p.nuclfiscal, p.cdlistaservico, t.bonuclfiscal from "
               "produto p left join tpitem t on t.cdtpitem=p.cdtpitem where p.cdempresa=:e and p.cdproduto=:p",
               {{"e", session().cdempresa()}, {"p", cdproduto}}, [&](TLinhaSql& q) {
                 lido = true;
                 nm = q.s("nmproduto");
                 cdunidade = q.i("cdunidade");
                 tpitem = q.s("cdtpitem");
                 ncm = q.s("nuclfiscal");
                 cdlista = q.i("cdlistaservico");
                 bonuclfiscal = q.s("bonuclfiscal");
               });
  // An item without a known product stops the run at once instead of joining the list. Code that
  // can meet product 0, such as the consolidation of invoices without items, has to skip it before
  // calling.
  if (!lido || cdproduto == 0)
    throw core::ValidationError("Produto " + std::to_string(cdproduto) + " de um item não está cadastrado.");
  // Entered before the checks, so the messages about one product are listed once however many
  // items name it.
  fproduto0200.insert(cdproduto);
  const std::string chave = std::to_string(cdproduto);
  const std::string prefixo = "Produto " + chave + " - " + nm;
  const std::string ncmDigitos = digitosPc(ncm);
  auto noProduto = [cdproduto](const char* campo) { return Correcao{"produto", cdproduto, campo}; };
  // The digits are counted without punctuation: 8471.30.12 has eight and passes, 8471.30 has six
  // and is refused. A blank NCM and "00" are left to the rules below.
  if (!core::trimBlanks(ncm).empty() && core::trimBlanks(ncm) != "00" && ncmDigitos.size() != 8)
    Erro(prefixo + ". Está com a quantidade de digitos diferente de 8 no NCM.", noProduto("nuclfiscal"), true);
  if (bonuclfiscal == "S" && core::trimBlanks(ncm).empty())
    Erro(prefixo + " NCM é um campo obrigatório no cadastro deste produto\rquando o tipo de item for \"0\".",
         noProduto("nuclfiscal"));
  if (core::trimBlanks(tpitem).empty())
    Erro(prefixo + " tipo de item é um campo obrigatório no cadastro de produto.", noProduto("cdtpitem"), true);
  // Brought to two digits before the comparisons below, so that a type stored as "9" is treated as
  // "09".
  const std::string tipo = doisDigitos(tpitem);
  const std::string lst = cdlista != 0 ? std::to_string(cdlista) : std::string();
  if (fiscal::contribuicoes::ServicoSemListaServico(tipo, cdlista))
    Erro(prefixo + " é do tipo de item 09 (Serviço e não está preenchido o código da lista do servico.",
         noProduto("cdlistaservico"), true);
  if (ncmDigitos == "00" && tipo != "09")
    Erro("NCM 00 deve ser usado quando tipo de item for 09 - Serviço. Preenchido incorretamente no produto " + chave +
             " - " + nm + " com o tipo de item " + tipo + ".",
         noProduto("nuclfiscal"));
  TRegistro0200& r = fsped->Bloco_0().Registro0200New();
  r.COD_ITEM = chave;
  r.DESCR_ITEM = nm;
  // A product without a unit gets an empty text, which also skips the unit step at the end.
  r.UNID_INV = cdunidade != 0 ? std::to_string(cdunidade) : std::string();
  if (!tipo.empty()) r.TIPO_ITEM = LerEnum<TZAZiTipoItem>(tipo);
  r.COD_NCM = ncmDigitos;
  r.COD_LST = lst;
  r.ALIQ_ICMS = 0;
  if (tipo == "09") r.COD_GEN = "00";
  // A unit an item names that the period's selection did not list (a product
  // changed its unit) gets its 0190 too, so every UNID is declared.
  if (!r.UNID_INV.empty()) {
    bool listada = false;
    for (const auto& u : funidade) listada = listada || u.first == r.UNID_INV;
    // The new unit joins funidade and not the tree. Gerar turns the whole list into 0190 registers
    // after the last block, so it is in time whichever block met the product.
    if (!listada) {
      const std::string nmu = persistence::TGetSQL::getStr(
          "select nmunidade from unidade where cdempresa=:e and cdunidade=:u",
          {{"e", session().cdempresa()}, {"u", cdunidade}});
      funidade.emplace_back(r.UNID_INV, nmu);
    }
  }
}

// ---------------------------------------------------------------- block A

bool TPisCofins::ExisteServicoNoPeriodo() {
  // Tells whether the period has services issued or taken. The second count runs when the first
  // finds nothing. Sales are joined to their customer, so one without a customer does not count,
  // and purchases need a service value above zero.
  if (fempresa.cdind_reg_cum == "2") return false;
  return ConsultarInteiroEfd("select count(*) from saida s join serie r on r.cdempresa=s.cdempresa and "
                             "r.cdserie=s.cdserie join cliente c on c.cdempresa=s.cdempresa and "
                             "c.cdcliente=s.cdcliente where s.cdempresa=:e and r.boservico='S' and s.dtemissao "
                             "between :i and :f",
                             P()) > 0 ||
         ConsultarInteiroEfd("select count(*) from entrada n join docfiscalicms m on "
                             "m.nudocfiscalicms=n.nudocfiscalicms where n.cdempresa=:e and m.boservico='S' and "
                             "n.vlservico>0 and n.dtsaida between :i and :f",
                             P()) > 0;
}

// Opens block A and adds the company's establishment with its service documents. Without branch
// files it opens with data. After an import, the block as the branch files left it decides: with
// data the company is added to it; without, the company needs services in the period and its
// setting for block A at "S", or the block closes empty.
void TPisCofins::GerarBlocoA() {
  Passo("Bloco A");
  TRegistroA001& a = fsped->Bloco_A().RegistroA001New();
  // The component opens its blocks without data; a run that read no branch
  // file takes block A as a new file has it, with data.
  if (!fimportouFiliais) a.IND_MOV = imComDados;
  if (a.IND_MOV != imComDados) {
    if (!(ExisteServicoNoPeriodo() && fempresa.bopiscofinsblocoa == "S")) {
      a.IND_MOV = imSemDados;
      return;
    }
  }
  a.IND_MOV = imComDados;
  TRegistroA010& r = fsped->Bloco_A().RegistroA010New();
  r.CNPJ = cnpjPc(fempresa.nucnpj);
  GerarRegistroA100();
}

// Services taken are read when the company's settings and the run's flag say so. Services issued
// are read twice, by emission date and by competence date, and fdocumentosA100 drops those found
// both times.
void TPisCofins::GerarRegistroA100() {
  Passo("Registro A100");
  if (fiscal::contribuicoes::DeclaraServicosTomados(fempresa, fparam.botodos)) LerDocumentosA100("entrada");
  LerDocumentosA100("saida");
  LerDocumentosA100("saidadtcompetencia");
}

// Derives the payment indicator from the due dates. A single instalment due on the document's own
// date is payment on sight; any other set of instalments is payment over time; none at all is no
// payment. A document of 10/03 with instalments on 10/03 and 10/04 has two, so it is over time.
TZAZiIndPgto TPisCofins::IndicadorPagamento(const std::string& fonte, std::int64_t codigo, core::Date data) {
  const bool entrada = fonte == "entrada";
  const std::string sql = entrada ? "select dtvencimento from autpagto where cdempresa=:e and cdentrada=:c"
                                  : "select dtvencimento from duplicata where cdempresa=:e and cdsaida=:c";
  int titulos = 0, naData = 0;
  Consultar(sql, {{"e", session().cdempresa()}, {"c", codigo}}, [&](TLinhaSql& q) {
    ++titulos;
    if (q.dt("dtvencimento") == data) ++naData;
  });
  if (titulos == 1 && naData == 1) return tpVista;
  return titulos > 0 ? tpPrazo : tpSemPagamento;
}

void TPisCofins::LerDocumentosA100(const std::string& fonte) {
  const std::string sql = fiscal::contribuicoes::SqlDocumentosServico(fonte, fparam.botodos);
  const bool entrada = fonte == "entrada";
  Consultar(sql, P(), [&](TLinhaSql& q) {
    // The key below keeps purchases and sales apart, since purchase 7 and sale 7 are different
    // documents. Both ways of reading sales use the prefix "saida:", and that is how a repeat is
    // recognised.
    const std::int64_t codigo = q.i("codigo");
    // An invoice found by its emission date and again by its competence date is written once.
    if (!fdocumentosA100.insert((entrada ? "entrada:" : "saida:") + std::to_string(codigo)).second) return;
    const std::string cod =
        ObterParticipante(entrada ? "fornecedor" : "cliente", q.i("cdparticipante"));
    TRegistroA100& r = fsped->Bloco_A().RegistroA100New();
    r.IND_OPER = entrada ? itoContratado : itoPrestado;
    r.IND_EMIT = entrada ? iedfTerceiro : iedfProprio;
    r.COD_PART = cod;
    // Here "00" alone is regular and any other status counts as cancelled, unlike situacaoC100,
    // which keeps the separate situations.
    r.COD_SIT = q.s("nustdocumento") == "00" ? sdfRegular : sdfCancelado;
    r.SER = q.s("nuserie");
    r.NUM_DOC = q.s("nudocumento");
    r.CHV_NFSE = q.s("nuchavenfse");
    r.DT_DOC = q.dt("dtemissao");
    // The date the service was carried out repeats the emission date, also for an invoice found by
    // its competence date.
    r.DT_EXE_SERV = r.DT_DOC;
    r.VL_DOC = (q.c("vlservico") + q.c("vlproduto")).toDouble();
    r.IND_PGTO = IndicadorPagamento(fonte, codigo, r.DT_DOC);
    r.VL_DESC = q.c("vldesconto").toDouble();
    r.VL_BC_PIS = q.c("vlbasepis").toDouble();
    r.VL_PIS = q.c("vlpis").toDouble();
    r.VL_BC_COFINS = q.c("vlbasecofins").toDouble();
    r.VL_COFINS = q.c("vlcofins").toDouble();
    r.VL_PIS_RET = 0;
    r.VL_COFINS_RET = 0;
    r.VL_ISS = q.c("vliss").toDouble();
    // The items have to be written now: RegistroA170New is given no parent, and the A100 just
    // opened is the one they belong to.
    GerarRegistroA170(fonte, codigo, r.NUM_DOC);
  });
}

// Writes the items of one service document, numbered from 1 in the order they were entered. Any
// fonte other than "entrada" reads the items of sales, so both readings of issued services come to
// the same table.
void TPisCofins::GerarRegistroA170(const std::string& fonte, std::int64_t codigo, const std::string& nudocumento) {
  const bool entrada = fonte == "entrada";
  const std::string t = entrada ? "entrada" : "saida";
  int n = 0;
  Consultar("select i.cdproduto, p.nmproduto, i.cdcfop, i.vltotal, i.vldesconto, i.cdbccalculocredito, "
               "c.cdbccalculocredito as cdbccalculocreditocfop, i.nustpis, i.vlbasepis, i.alpis, i.vlpis, "
               "i.nustcofins, i.vlbasecofins, i.alcofins, i.vlcofins from it" +
                   t + " i left join produto p on p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto left join cfop "
                   "c on c.cdcfop=i.cdcfop where i.cdempresa=:e and i.cd" +
                   t + "=:c order by i.cdit" + t,
               {{"e", session().cdempresa()}, {"c", codigo}}, [&](TLinhaSql& q) {
                 const std::int64_t cdproduto = q.i("cdproduto");
                 AdicionarProduto0200(cdproduto);
                 TRegistroA170& r = fsped->Bloco_A().RegistroA170New();
                 r.NUM_ITEM = ++n;
                 r.COD_ITEM = std::to_string(cdproduto);
                 r.DESCR_COMPL = q.s("nmproduto");
                 r.VL_ITEM = q.c("vltotal").toDouble();
                 r.VL_DESC = q.c("vldesconto").toDouble();
                 if (entrada) {
                   const std::string proprio = core::trimBlanks(q.s("cdbccalculocredito"));
                   // The credit base is the item's own or, when that is blank, the one of its
                   // CFOP. An item of a purchase that carries PIS but has no base of its own is
                   // listed, even where the CFOP supplies one; the entry has no correction
                   // attached.
                   const std::string base = proprio.empty() ? core::trimBlanks(q.s("cdbccalculocreditocfop")) : proprio;
                   if (proprio.empty() && q.c("vlpis") > core::Currency())
                     ferro_.push_back("Nota " + nudocumento + " com o cfop " + std::to_string(q.i("cdcfop")) +
                                      " no produto " + std::to_string(cdproduto) + " - " + q.s("nmproduto") +
                                      " sem o Código da Base de Cálculo de crédito");
                   r.NAT_BC_CRED = BaseCalculoCredito(base);
                 }
                 r.IND_ORIG_CRED = entrada ? opcMercadoInterno : opcVazio;
                 // A service issued without its situations is declared as its document went out.
                 const bool semSituacoes = !entrada && core::trimBlanks(q.s("nustpis")).empty() &&
                                           core::trimBlanks(q.s("nustcofins")).empty();
                 // The substitute needs both situations blank on an issued service. The base, rate
                 // and amount of the item are still written as they are stored.
                 r.CST_PIS = LerEnum<TZAZiCstPis>(semSituacoes ? SituacaoSemDefinicao() : q.s("nustpis"));
                 r.VL_BC_PIS = q.c("vlbasepis").toDouble();
                 r.ALIQ_PIS = q.d("alpis");
                 r.VL_PIS = q.c("vlpis").toDouble();
                 r.CST_COFINS = LerEnum<TZAZiCstCofins>(semSituacoes ? SituacaoSemDefinicao() : q.s("nustcofins"));
                 r.VL_BC_COFINS = q.c("vlbasecofins").toDouble();
                 r.ALIQ_COFINS = q.d("alcofins");
                 r.VL_COFINS = q.c("vlcofins").toDouble();
                 // The account comes from the CFOP, as no account of the product is passed, and a
                 // missing one raises no message here.
                 r.COD_CTA = ContaItem(0, q.i("cdcfop"), q.s("nustpis"), false);
               });
}

// ---------------------------------------------------------------- block C

void TPisCofins::GerarBlocoC() {
  Passo("Bloco C");
  TRegistroC001& c = fsped->Bloco_C().RegistroC001New();
  // A company under this regime adds no documents of its own. The block is still marked as having
  // data when a branch file brought establishments, since their registers remain in it.
  if (fempresa.cdindicadorincidencia == "1" && fempresa.cdind_reg_cum != "9") {
    // A branch file's establishments keep the block open.
    c.IND_MOV = c.RegistroC010.Count() > 0 ? imComDados : imSemDados;
    return;
  }
  c.IND_MOV = imComDados;
  TRegistroC010& r = fsped->Bloco_C().RegistroC010New();
  r.CNPJ = cnpjPc(fempresa.nucnpj);
  // One of two forms of bookkeeping is written, never both: consolidated by product and run of
  // days, or document by document. The consolidated form needs the C010 opened above, because its
  // methods look for existing runs in the last establishment of the block.
  if (fempresa.cdindescrituracao == "1") {
    r.IND_ESCRI = IndEscriConsolidado;
    GerarRegistroC180();
    GerarConsolidacaoC380();
    // Model 02 gets its C490 inside GerarConsolidacaoC380, from the rows already read there. This
    // call adds those of model 2D.
    GerarRegistroC490("2D");
  } else {
    r.IND_ESCRI = IndEscriIndividualizado;
    GerarRegistroC100();
    GerarRegistroC400();
  }
  // The bills are written in either form of bookkeeping, under the same regime condition as the
  // other purchases.
  if (fempresa.cdtpregime == 4) GerarRegistroC500();
}

namespace {
// The sales a consolidation sums: a cancelled, denied or voided document sold nothing.
constexpr const char* kVendaEfetiva = "coalesce(s.nustdocumento,'') not in ('02','03','04','05')";
}  // namespace

void TPisCofins::GerarRegistroC180() {
  Passo("Registro C180");
  // Sales of NF-e per product and run of consecutive days; the items of a
  // situation not flagged for the file and of a return invoice are left out.
  Consultar(
      "select s.dtemissao, i.cdproduto, p.nuclfiscal, i.cdcfop, i.vlcontabil, i.vldesconto, i.vlicms, i.nustpis, "
      "i.vlbasepis, i.alpis, i.vlpis, i.nustcofins, i.vlbasecofins, i.alcofins, i.vlcofins from saida s join itsaida "
      "i on i.cdempresa=s.cdempresa and i.cdsaida=s.cdsaida left join produto p on p.cdempresa=i.cdempresa and "
      "p.cdproduto=i.cdproduto join stpis t on t.nustpis=i.nustpis left join cfop c on c.cdcfop=s.cdcfop where "
      "s.cdempresa=:e and s.nudocfiscalicms='55' and s.dtemissao between :i and :f and t.bospedpiscofins='S' and "
      "coalesce(c.bodevolucao,'N')<>'S' and " + std::string(kVendaEfetiva) +
          " order by s.dtemissao, s.cdsaida, i.cditsaida",
      P(), [this](TLinhaSql& q) {
        const std::int64_t cdproduto = q.i("cdproduto");
        const std::string item = std::to_string(cdproduto);
        const core::Date data = q.dt("dtemissao");
        AdicionarProduto0200(cdproduto);
        // The last establishment is the company's own, opened after those of the branch files, so
        // sales are not merged into a branch's registers.
        TRegistroC010& c010 = fsped->Bloco_C().RegistroC001().RegistroC010.Ultimo();
        TRegistroC180* r = nullptr;
        // Looks for a run of the same product that ends on this day or on the day before. The rows
        // come in date order, so a run can only grow forwards: sales on days 1, 2 and 4 give one
        // register for 1 to 2 and another for 4.
        for (const auto& c : c010.RegistroC180) {
          if (c->COD_ITEM != item) continue;
          if (c->DT_DOC_FIN == data) {
            r = c.get();
            break;
          }
          if (core::Date(c->DT_DOC_FIN.dateTime().addDays(1)) == data) {
            c->DT_DOC_FIN = data;
            r = c.get();
            break;
          }
        }
        const core::Currency contabil = q.c("vlcontabil");
        if (!r) {
          r = &fsped->Bloco_C().RegistroC180New();
          r->COD_MOD = "55";
          r->DT_DOC_INI = data;
          r->DT_DOC_FIN = data;
          r->COD_ITEM = item;
          r->COD_NCM = q.s("nuclfiscal");
          r->VL_TOT_ITEM = contabil;
        } else {
          r->VL_TOT_ITEM += contabil;
        }
        const std::string cfop = std::to_string(q.i("cdcfop"));
        // Companies set to treat ICMS as a discount have it added here: a discount of 10 and ICMS
        // of 18 are declared as 28. PIS and COFINS details both use this sum.
        const core::Currency desconto =
            q.c("vldesconto") + (fempresa.boicmsdesconto == "S" ? q.c("vlicms") : core::Currency());
        // An absent value counts as zero, and the result is a value from then on. A sum of zeros
        // is therefore written as zero and not left blank.
        auto somar = [](std::optional<double>& v, double x) { v = v.value_or(0) + x; };
        const TZAZiCstPis cstPis = LerEnum<TZAZiCstPis>(q.s("nustpis"));
        // Within the product's run, PIS is grouped by CFOP, rate and situation. The account is not
        // part of the key: it follows from the CFOP and situation, so it is the same for the whole
        // group. The rates can be compared exactly because both come unchanged from the same
        // column.
        TRegistroC181* p = nullptr;
        for (const auto& c : r->RegistroC181)
          if (c->CFOP == cfop && c->ALIQ_PIS == q.d("alpis") && c->CST_PIS == cstPis) p = c.get();
        if (!p) p = &r->RegistroC181.New();
        p->CST_PIS = cstPis;
        p->CFOP = cfop;
        p->VL_ITEM += contabil;
        somar(p->VL_DESC, desconto.toDouble());
        somar(p->VL_BC_PIS, q.c("vlbasepis").toDouble());
        p->ALIQ_PIS = q.d("alpis");
        somar(p->VL_PIS, q.c("vlpis").toDouble());
        p->COD_CTA = ContaItem(0, q.i("cdcfop"), q.s("nustpis"), false);
        const TZAZiCstCofins cstCofins = LerEnum<TZAZiCstCofins>(q.s("nustcofins"));
        // COFINS has groups of its own, so two items that differ in their COFINS rate alone share
        // a C181 and get separate C185 registers.
        TRegistroC185* k = nullptr;
        for (const auto& c : r->RegistroC185)
          if (c->CFOP == cfop && c->ALIQ_COFINS == q.d("alcofins") && c->CST_COFINS == cstCofins) k = c.get();
        if (!k) k = &r->RegistroC185.New();
        k->CST_COFINS = cstCofins;
        k->CFOP = cfop;
        k->VL_ITEM += contabil;
        somar(k->VL_DESC, desconto.toDouble());
        somar(k->VL_BC_COFINS, q.c("vlbasecofins").toDouble());
        k->ALIQ_COFINS = q.d("alcofins");
        somar(k->VL_COFINS, q.c("vlcofins").toDouble());
        k->COD_CTA = ContaItem(0, q.i("cdcfop"), q.s("nustcofins"), false);
      });
}

namespace {

// The register of a list whose run ends on the day, or the day before (then
// extended to the day); null when the day starts a new run.
template <class R>
R* EstenderPeriodo(TLista<R>& lista, core::Date dia) {
  // Relies on callers going through the days in order. A run of 1 to 3 is returned as it is for
  // day 3, becomes 1 to 4 for day 4, and is not used for day 6.
  for (const auto& r : lista) {
    if (r->DT_DOC_FIN == dia) return r.get();
    if (core::Date(r->DT_DOC_FIN.dateTime().addDays(1)) == dia) {
      r->DT_DOC_FIN = dia;
      return r.get();
    }
  }
  return nullptr;
}

void somarOpcional(std::optional<double>& v, double x) { v = v.value_or(0) + x; }

}  // namespace

// Declares the sales of model 02 twice over, as C380 and as C490. The rows are read once into
// memory, because the two registers group them differently and each needs its own pass. The left
// join keeps an invoice without items as one row with product 0: its total counts and its item is
// skipped.
void TPisCofins::GerarConsolidacaoC380() {
  struct Item {
    std::int64_t cdsaida = 0, cdproduto = 0, cdcfop = 0;
    std::string nusaida, nustpis, nustcofins;
    core::Date dtemissao;
    core::Currency vldoc, vltotal, vlbasepis, vlpis, vlbasecofins, vlcofins;
    double alpis = 0, alcofins = 0;
  };
  std::vector<Item> itens;
  Consultar(
      "select s.cdsaida, s.nusaida, s.dtemissao, s.vltotal as vldoc, i.cdproduto, i.cdcfop, i.nustpis, "
      "i.nustcofins, i.vltotal, i.vlbasepis, i.alpis, i.vlpis, i.vlbasecofins, i.alcofins, i.vlcofins from saida s "
      "left join itsaida i on i.cdempresa=s.cdempresa and i.cdsaida=s.cdsaida where s.cdempresa=:e and "
      "s.nudocfiscalicms='02' and s.dtemissao between :i and :f and " + std::string(kVendaEfetiva) +
          " order by s.dtemissao, s.cdsaida, i.cditsaida",
      P(), [&](TLinhaSql& q) {
        Item& t = itens.emplace_back();
        t.cdsaida = q.i("cdsaida");
        t.nusaida = q.s("nusaida");
        t.dtemissao = q.dt("dtemissao");
        t.vldoc = q.c("vldoc");
        t.cdproduto = q.i("cdproduto");
        t.cdcfop = q.i("cdcfop");
        t.nustpis = q.s("nustpis");
        t.nustcofins = q.s("nustcofins");
        t.vltotal = q.c("vltotal");
        t.vlbasepis = q.c("vlbasepis");
        t.alpis = q.d("alpis");
        t.vlpis = q.c("vlpis");
        t.vlbasecofins = q.c("vlbasecofins");
        t.alcofins = q.d("alcofins");
        t.vlcofins = q.c("vlcofins");
      });
  TRegistroC010& c010 = fsped->Bloco_C().RegistroC001().RegistroC010.Ultimo();
  auto numero = [](const std::string& n) {
    const std::string d = platform::dfe::onlyDigits(n);
    // More than six digits gives 0, which also keeps stoi within its range. The invoice itself is
    // refused where the number is used.
    return d.empty() || d.size() > 6 ? 0 : std::stoi(d);
  };
  // C380: the invoices' totals per run, and the items per product, situation and rate.
  std::int64_t anterior = -1;
  TRegistroC380* c380 = nullptr;
  for (const Item& t : itens) {
    // The rows are sorted by day and sale, so a change of cdsaida marks the next invoice. The
    // total is repeated on each item's row and has to be added here, once: an invoice of 100 with
    // three items adds 100, not 300.
    if (t.cdsaida != anterior) {
      anterior = t.cdsaida;
      // C380's numbers have six digits: a longer one would be another number in the file.
      if (platform::dfe::onlyDigits(t.nusaida).size() > 6)
        Bloqueio("Nota fiscal " + t.nusaida + " tem o número com mais de 6 dígitos, acima do que o registro C380 comporta.");
      c380 = EstenderPeriodo(c010.RegistroC380, t.dtemissao);
      if (!c380) {
        c380 = &fsped->Bloco_C().RegistroC380New();
        c380->COD_MOD = "02";
        c380->DT_DOC_INI = c380->DT_DOC_FIN = t.dtemissao;
        c380->NUM_DOC_INI = numero(t.nusaida);
      }
      c380->VL_DOC += t.vldoc;
      // Overwritten by each invoice that joins the run, so it ends as the number of the last one
      // in order of day and key.
      c380->NUM_DOC_FIN = numero(t.nusaida);
    }
    // The row of an invoice without items. It has to be skipped before AdicionarProduto0200, which
    // stops the run for product 0.
    if (t.cdproduto == 0) continue;
    AdicionarProduto0200(t.cdproduto);
    const std::string item = std::to_string(t.cdproduto);
    const TZAZiCstPis cstPis = LerEnum<TZAZiCstPis>(t.nustpis);
    const TZAZiCstCofins cstCofins = LerEnum<TZAZiCstCofins>(t.nustcofins);
    // C381 and C385 are filled in pairs, and one index serves both lists. The key therefore spans
    // both taxes: the same product with a different COFINS rate starts a new pair even if its PIS
    // side is equal. Adding to one list without the other would break the pairing.
    int k = -1;
    for (int j = 0; j < c380->RegistroC381.Count(); ++j) {
      const TRegistroC381& a = c380->RegistroC381.Items(j);
      const TRegistroC385& b = c380->RegistroC385.Items(j);
      if (a.COD_ITEM == item && a.CST_PIS == cstPis && a.ALIQ_PIS == t.alpis && b.CST_COFINS == cstCofins &&
          b.ALIQ_COFINS == t.alcofins) {
        k = j;
        break;
      }
    }
    if (k < 0) {
      TRegistroC381& a = c380->RegistroC381.New();
      a.CST_PIS = cstPis;
      a.COD_ITEM = item;
      a.ALIQ_PIS = t.alpis;
      a.COD_CTA = ContaItem(0, t.cdcfop, t.nustpis, false);
      TRegistroC385& b = c380->RegistroC385.New();
      b.CST_COFINS = cstCofins;
      b.COD_ITEM = item;
      b.ALIQ_COFINS = t.alcofins;
      b.COD_CTA = ContaItem(0, t.cdcfop, t.nustcofins, false);
      // Both lists have just grown by one, so the last position is the new pair in each.
      k = c380->RegistroC381.Count() - 1;
    }
    TRegistroC381& a = c380->RegistroC381.Items(k);
    a.VL_ITEM += t.vltotal;
    somarOpcional(a.VL_BC_PIS, t.vlbasepis.toDouble());
    somarOpcional(a.VL_PIS, t.vlpis.toDouble());
    TRegistroC385& b = c380->RegistroC385.Items(k);
    b.VL_ITEM += t.vltotal;
    somarOpcional(b.VL_BC_COFINS, t.vlbasecofins.toDouble());
    somarOpcional(b.VL_COFINS, t.vlcofins.toDouble());
  }
  // C490 of the same invoices: per run, the items per product, situation, CFOP and rate.
  anterior = -1;
  // Second pass over the same rows. Here PIS and COFINS details are separate lists with their own
  // searches, and the CFOP is part of each key, so no pairing by index is needed.
  TRegistroC490* c490 = nullptr;
  for (const Item& t : itens) {
    if (t.cdsaida != anterior) {
      anterior = t.cdsaida;
      c490 = nullptr;
      for (const auto& r : c010.RegistroC490) {
        // The list may also hold runs of other models, and those must not take these invoices;
        // that is why EstenderPeriodo, which looks at the dates alone, is not used here.
        if (r->COD_MOD != "02") continue;
        if (r->DT_DOC_FIN == t.dtemissao) c490 = r.get();
        else if (core::Date(r->DT_DOC_FIN.dateTime().addDays(1)) == t.dtemissao) {
          r->DT_DOC_FIN = t.dtemissao;
          c490 = r.get();
        }
        if (c490) break;
      }
      if (!c490) {
        c490 = &fsped->Bloco_C().RegistroC490New();
        c490->COD_MOD = "02";
        c490->DT_DOC_INI = c490->DT_DOC_FIN = t.dtemissao;
      }
    }
    if (t.cdproduto == 0) continue;
    const std::string item = std::to_string(t.cdproduto);
    const TZAZiCstPis cstPis = LerEnum<TZAZiCstPis>(t.nustpis);
    const TZAZiCstCofins cstCofins = LerEnum<TZAZiCstCofins>(t.nustcofins);
    const int cfop = static_cast<int>(t.cdcfop);
    TRegistroC491* a = nullptr;
    for (const auto& r : c490->RegistroC491)
      if (r->COD_ITEM == item && r->CST_PIS == cstPis && r->CFOP == cfop && r->ALIQ_PIS == t.alpis) a = r.get();
    if (!a) {
      a = &c490->RegistroC491.New();
      a->COD_ITEM = item;
      a->CST_PIS = cstPis;
      a->CFOP = cfop;
      a->ALIQ_PIS = t.alpis;
      a->COD_CTA = ContaItem(0, t.cdcfop, t.nustpis, false);
    }
    a->VL_ITEM += t.vltotal;
    somarOpcional(a->VL_BC_PIS, t.vlbasepis.toDouble());
    somarOpcional(a->VL_PIS, t.vlpis.toDouble());
    TRegistroC495* b = nullptr;
    for (const auto& r : c490->RegistroC495)
      if (r->COD_ITEM == item && r->CST_COFINS == cstCofins && r->CFOP == cfop && r->ALIQ_COFINS == t.alcofins)
        b = r.get();
    if (!b) {
      b = &c490->RegistroC495.New();
      b->COD_ITEM = item;
      b->CST_COFINS = cstCofins;
      b->CFOP = cfop;
      b->ALIQ_COFINS = t.alcofins;
      b->COD_CTA = ContaItem(0, t.cdcfop, t.nustcofins, false);
    }
    b->VL_ITEM += t.vltotal;
    somarOpcional(b->VL_BC_COFINS, t.vlbasecofins.toDouble());
    somarOpcional(b->VL_COFINS, t.vlcofins.toDouble());
  }
}

// Splits the days with sales of a model into runs of consecutive days and writes a C490 for each.
// The model is taken from the sale's series. Without sales no register is made.
void TPisCofins::GerarRegistroC490(const std::string& modelo) {
  Passo("Registro C490 " + modelo);
  std::vector<core::Date> dias;
  Consultar("select distinct s.dtemissao from saida s join serie r on r.cdempresa=s.cdempresa and "
               "r.cdserie=s.cdserie where s.cdempresa=:e and r.nudocfiscalicms=:m and s.dtemissao between :i and :f "
               "and " + std::string(kVendaEfetiva) + " order by s.dtemissao",
               {{"e", session().cdempresa()}, {"m", modelo}, {"i", flp1a.dtinicio}, {"f", flp1a.dtfinal}},
               [&](TLinhaSql& q) { dias.push_back(q.dt("dtemissao")); });
  std::size_t i = 0;
  // i is the first day of a run and j its last. Days 1, 2, 3 and 5 give the runs 1 to 3 and 5 to
  // 5. The query returns each day once and in order, which the step of exactly one day depends on.
  while (i < dias.size()) {
    std::size_t j = i;
    while (j + 1 < dias.size() && core::Date(dias[j].dateTime().addDays(1)) == dias[j + 1]) ++j;
    FecharPeriodoC490(modelo, dias[i], dias[j]);
    i = j + 1;
  }
}

// Writes one run with its details. The database does the grouping, so each row becomes one
// register and nothing has to be searched in memory, unlike the consolidation of model 02.
void TPisCofins::FecharPeriodoC490(const std::string& modelo, core::Date inicio, core::Date fim) {
  TRegistroC490& c490 = fsped->Bloco_C().RegistroC490New();
  c490.COD_MOD = modelo;
  c490.DT_DOC_INI = inicio;
  c490.DT_DOC_FIN = fim;
  // The dates are those of the run, not of the whole period, so P() cannot be used here.
  const platform::db::Params p{{"e", session().cdempresa()}, {"m", modelo}, {"i", inicio}, {"f", fim}};
  // Both sums share this part of the statement, so that the PIS and the COFINS details cover the
  // same items.
  const std::string de = " from itsaida i join saida s on s.cdempresa=i.cdempresa and s.cdsaida=i.cdsaida join serie "
                         "r on r.cdempresa=s.cdempresa and r.cdserie=s.cdserie where i.cdempresa=:e and "
                         "r.nudocfiscalicms=:m and s.dtemissao between :i and :f and " + std::string(kVendaEfetiva);
  Consultar("select i.nustpis, i.cdcfop, i.cdproduto, i.alpis, sum(i.vltotal) as vltotal, sum(i.vldesconto) as "
               "vldesconto, sum(i.vlbasepis) as vlbasepis, sum(i.vlpis) as vlpis" +
                   de + " group by i.nustpis, i.cdcfop, i.cdproduto, i.alpis",
               p, [&](TLinhaSql& q) {
                 AdicionarProduto0200(q.i("cdproduto"));
                 TRegistroC491& r = c490.RegistroC491.New();
                 r.COD_ITEM = std::to_string(q.i("cdproduto"));
                 r.CST_PIS = LerEnum<TZAZiCstPis>(q.s("nustpis"));
                 r.CFOP = static_cast<int>(q.i("cdcfop"));
                 // The item's value is declared net of its discount: a total of 100 with a
                 // discount of 5 gives 95.
                 r.VL_ITEM = q.c("vltotal") - q.c("vldesconto");
                 r.VL_BC_PIS = q.c("vlbasepis").toDouble();
                 r.ALIQ_PIS = q.d("alpis");
                 r.VL_PIS = q.c("vlpis").toDouble();
                 r.COD_CTA = ContaItem(0, q.i("cdcfop"), q.s("nustpis"), false);
               });
  Consultar("select i.nustcofins, i.cdcfop, i.cdproduto, i.alcofins, sum(i.vltotal) as vltotal, "
               "sum(i.vldesconto) as vldesconto, sum(i.vlbasecofins) as vlbasecofins, sum(i.vlcofins) as vlcofins" +
                   de + " group by i.nustcofins, i.cdcfop, i.cdproduto, i.alcofins",
               p, [&](TLinhaSql& q) {
                 TRegistroC495& r = c490.RegistroC495.New();
                 r.COD_ITEM = std::to_string(q.i("cdproduto"));
                 r.CST_COFINS = LerEnum<TZAZiCstCofins>(q.s("nustcofins"));
                 r.CFOP = static_cast<int>(q.i("cdcfop"));
                 r.VL_ITEM = q.c("vltotal") - q.c("vldesconto");
                 r.VL_BC_COFINS = q.c("vlbasecofins").toDouble();
                 r.ALIQ_COFINS = q.d("alcofins");
                 r.VL_COFINS = q.c("vlcofins").toDouble();
                 r.COD_CTA = ContaItem(0, q.i("cdcfop"), q.s("nustcofins"), false);
               });
}

// Declares the purchase bills of models 06, 28, 29 and 66 that have items in this book. The tax
// totals come from subqueries over the items marked as recoverable for the tax in question, so one
// item can count for ICMS and not for PIS.
void TPisCofins::GerarRegistroC500() {
  Passo("Registro C500");
  Consultar(
      "select n.nudocfiscalicms, n.nustdocumento, n.nuserie, n.nusubserie, n.nuentrada, n.cdentrada, n.dtemissao, "
      "n.dtsaida, n.vltotal, n.cdfornecedor, (select sum(i.vlicms) from itentrada i where i.cdempresa=n.cdempresa "
      "and i.cdentrada=n.cdentrada and i.borecuperaicms='S') as vlicms, (select sum(i.vlpis) from itentrada i where "
      "i.cdempresa=n.cdempresa and i.cdentrada=n.cdentrada and i.borecuperapis='S') as vlpis, (select "
      "sum(i.vlcofins) from itentrada i where i.cdempresa=n.cdempresa and i.cdentrada=n.cdentrada and "
      "i.borecuperacofins='S') as vlcofins from entrada n where n.cdempresa=:e and n.nudocfiscalicms in "
      "('28','06','66','29') and exists (select 1 from itlp1a t where t.cdempresa=n.cdempresa and t.cdlp1a=:l and "
      "t.cdentrada=n.cdentrada and t.cdtpimposto=1) order by n.cdentrada",
      P(), [this](TLinhaSql& q) {
        // A bill without recoverable PIS is left out altogether, including its COFINS details.
        if (q.c("vlpis") == core::Currency()) return;
        TRegistroC500& r = fsped->Bloco_C().RegistroC500New();
        r.COD_PART = ObterParticipante("fornecedor", q.i("cdfornecedor"));
        r.COD_MOD = q.s("nudocfiscalicms");
        r.COD_SIT = situacaoC100(q.s("nustdocumento"));
        r.SER = q.s("nuserie");
        const std::string sub = digitosPc(q.s("nusubserie"));
        const std::string numero = q.s("nuentrada");
        const std::string nd = digitosPc(numero);
        // SUB has three digits and NUM_DOC nine: a longer number would be
        // another one in the file (or none), so the bill stops the file.
        if (sub.size() > 3)
          Bloqueio("Compra " + numero + " tem a subsérie " + sub +
                   " com mais de 3 dígitos, acima do que o registro C500 comporta.");
        if (nd.size() > 9)
          Bloqueio("Compra " + numero + " tem o número com mais de 9 dígitos, acima do que o registro C500 comporta.");
        // The lengths refused above give 0 here, so stoi gets at most three digits, and nine for
        // the number below. The largest, 999999999, fits an int.
        r.SUB = sub.empty() || sub.size() > 3 ? 0 : std::stoi(sub);
        r.NUM_DOC = nd.empty() || nd.size() > 9 ? 0 : std::stoi(nd);
        r.DT_DOC = q.dt("dtemissao");
        r.DT_ENT = q.dt("dtsaida");
        r.VL_DOC = q.c("vltotal");
        r.VL_ICMS = q.c("vlicms");
        r.VL_PIS = q.c("vlpis");
        r.VL_COFINS = q.c("vlcofins");
        // Both calls have to follow the opening of the bill's C500, as their registers are added
        // without naming a parent.
        GerarRegistroC501(q.i("cdentrada"), numero);
        GerarRegistroC505(q.i("cdentrada"), numero);
      });
}

// The bill's recoverable PIS items grouped by CFOP, situation, rate and credit
// base. An item without its own base takes its product's in the file only; the
// item is left as it is and the error list says so.
void TPisCofins::GerarRegistroC501(std::int64_t codigo, const std::string& nudocumento) {
  struct Grupo {
    std::int64_t cdcfop = 0;
    std::string nustpis, base;
    double alpis = 0;
    core::Currency vltotal, vlbasepis, vlpis;
  };
  // The items are grouped in memory and not by the query, because the credit base of an item may
  // have to be replaced first, with a message that names the item.
  std::vector<Grupo> grupos;
  Consultar(
      "select i.cdcfop, i.nustpis, i.alpis, i.cdbccalculocredito, p.cdbccalculocredito as cdbccalculocreditoproduto, "
      "p.nmproduto, i.cdproduto, i.vltotal, i.vlbasepis, i.vlpis from itentrada i left join produto p on "
      "p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto where i.cdempresa=:e and i.cdentrada=:c and "
      "i.borecuperapis='S' order by i.cditentrada",
      {{"e", session().cdempresa()}, {"c", codigo}}, [&](TLinhaSql& q) {
        std::string base = core::trimBlanks(q.s("cdbccalculocredito"));
        const std::string cfop = std::to_string(q.i("cdcfop"));
        if (base.empty()) {
          base = core::trimBlanks(q.s("cdbccalculocreditoproduto"));
          if (base.empty())
            Bloqueio("Código da Base de Cálculo de crédito não está definido na nota de compra " + nudocumento +
                     " com o cfop " + cfop);
          else
            ferro_.push_back("Nota de compra " + nudocumento + " com o cfop " + cfop + " no produto " +
                             std::to_string(q.i("cdproduto")) + " - " + q.s("nmproduto") +
                             " sem o Código da Base de Cálculo de crédito: usado o do produto (" + base + ").");
        }
        Grupo* g = nullptr;
        // The base compared is the one after the replacement, so an item that takes its product's
        // base joins those that had it from the start. Two items of 60 and 40 with the same CFOP,
        // situation, rate and base make one register of 100.
        for (Grupo& x : grupos)
          if (x.cdcfop == q.i("cdcfop") && x.nustpis == q.s("nustpis") && x.alpis == q.d("alpis") && x.base == base) {
            g = &x;
            break;
          }
        if (!g) {
          g = &grupos.emplace_back();
          g->cdcfop = q.i("cdcfop");
          g->nustpis = q.s("nustpis");
          g->alpis = q.d("alpis");
          g->base = base;
        }
        g->vltotal += q.c("vltotal");
        g->vlbasepis += q.c("vlbasepis");
        g->vlpis += q.c("vlpis");
      });
  for (const Grupo& g : grupos) {
    TRegistroC501& r = fsped->Bloco_C().RegistroC501New();
    r.CST_PIS = LerEnum<TZAZiCstPis>(g.nustpis);
    r.VL_ITEM = g.vltotal;
    r.NAT_BC_CRED = BaseCalculoCredito(g.base);
    r.VL_BC_PIS = g.vlbasepis;
    r.ALIQ_PIS = core::Currency::fromDouble(g.alpis);
    r.VL_PIS = g.vlpis;
    r.COD_CTA = ContaItem(0, g.cdcfop, g.nustpis, false);
  }
}

// The COFINS side of the bill, grouped by the query. The product's name is among the grouping
// columns, so two products with equal codes and rates give two registers, where C501 would join
// them.
void TPisCofins::GerarRegistroC505(std::int64_t codigo, const std::string& nudocumento) {
  Consultar(
      "select p.nmproduto, i.nustcofins, i.alcofins, i.cdbccalculocredito, p.cdbccalculocredito as "
      "cdbccalculocreditoproduto, c.cdbccalculocredito as cdbccalculocreditocfop, i.cdcfop, sum(i.vltotal) as "
      "vltotal, sum(i.vlbasecofins) as vlbasecofins, sum(i.vlcofins) as vlcofins from itentrada i left join produto p "
      "on p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto left join cfop c on c.cdcfop=i.cdcfop where "
      "i.cdempresa=:e and i.cdentrada=:c and i.borecuperacofins='S' group by p.nmproduto, i.nustcofins, i.alcofins, "
      "i.cdbccalculocredito, p.cdbccalculocredito, c.cdbccalculocredito, i.cdcfop",
      {{"e", session().cdempresa()}, {"c", codigo}}, [&](TLinhaSql& q) {
        // The item's base, else the product's (as C501 takes it), else the CFOP's.
        std::string base = core::trimBlanks(q.s("cdbccalculocredito"));
        if (base.empty()) base = core::trimBlanks(q.s("cdbccalculocreditoproduto"));
        if (base.empty()) base = core::trimBlanks(q.s("cdbccalculocreditocfop"));
        // Reached with a blank base after all three sources were tried. The register is still
        // added, so the run can go on and list the remaining problems, and the entry stops the
        // file.
        if (base.empty())
          Bloqueio("Código da Base de Cálculo de crédito não está definido para o produto " + q.s("nmproduto") +
                   " na nota de compra " + nudocumento + " com o cfop " + std::to_string(q.i("cdcfop")));
        TRegistroC505& r = fsped->Bloco_C().RegistroC505New();
        r.CST_COFINS = LerEnum<TZAZiCstCofins>(q.s("nustcofins"));
        r.VL_ITEM = q.c("vltotal");
        r.NAT_BC_CRED = BaseCalculoCredito(base);
        r.VL_BC_COFINS = q.c("vlbasecofins");
        r.ALIQ_COFINS = core::Currency::fromDouble(q.d("alcofins"));
        r.VL_COFINS = q.c("vlcofins");
        r.COD_CTA = ContaItem(0, q.i("cdcfop"), q.s("nustcofins"), false);
      });
}

// Each call reads the documents joined to one kind of participant. The join would drop a sale with
// neither customer nor supplier, so the call with an empty name picks those up. Purchases are read
// under regime 4, from suppliers first and from customers last.
void TPisCofins::GerarRegistroC100() {
  Passo("Registro C100");
  if (fempresa.cdtpregime == 4) LerDocumentosC100("entrada", "fornecedor");
  LerDocumentosC100("saida", "cliente");
  LerDocumentosC100("saida", "");
  LerDocumentosC100("saida", "fornecedor");
  if (fempresa.cdtpregime == 4) LerDocumentosC100("entrada", "cliente");
}

// Builds the query for one kind of document and participant and writes each document with its
// items. Both names go into the statement as text and as parts of column names, so they have to be
// the fixed ones passed by GerarRegistroC100.
void TPisCofins::LerDocumentosC100(const std::string& documento, const std::string& participante) {
  const bool entrada = documento == "entrada";
  std::string sql;
  // Keeps the documents that have an item in this book under tax type 1. The column name follows
  // the kind of document, cdentrada or cdsaida.
  const std::string livro = " and exists (select 1 from itlp1a t where t.cdempresa=d.cdempresa and t.cdlp1a=:l and "
                            "t.cdtpimposto=1 and t.cd" + documento + "=d.cd" + documento + ")";
  if (entrada) {
    // For purchases the tax totals are sums over the items marked as recoverable, so they can be
    // lower than those on the invoice. Purchases with a service value are not read here. Unless
    // the company's setting is "N", at least one item must carry PIS.
    sql = "select d.nudocfiscalicms, d.nustdocumento, d.nuserie, d.nuentrada as nudocumento, d.cdentrada as codigo, "
          "d.nuchavenfe, d.dtemissao, d.dtsaida, d.vltotal, d.vldesconto, d.vlproduto, d.vlservico, d.cdtpfrete, "
          "d.vlfrete, d.vloutdespesa, d.vlseguro, d.cd" + participante + " as cdparticipante, "
          "(select sum(i.vlbaseicms) from itentrada i where i.cdempresa=d.cdempresa and i.cdentrada=d.cdentrada and "
          "i.borecuperaicms='S') as vlbaseicms, (select sum(i.vlicms) from itentrada i where i.cdempresa=d.cdempresa "
          "and i.cdentrada=d.cdentrada and i.borecuperaicms='S') as vlicms, (select sum(i.vlbaseicmssubtrib) from "
          "itentrada i where i.cdempresa=d.cdempresa and i.cdentrada=d.cdentrada and i.borecuperaicms='S') as "
          "vlbaseicmssubtrib, (select sum(i.vlicmssubtrib) from itentrada i where i.cdempresa=d.cdempresa and "
          "i.cdentrada=d.cdentrada and i.borecuperaicms='S') as vlicmssubtrib, (select sum(i.vlipi) from itentrada "
          "i where i.cdempresa=d.cdempresa and i.cdentrada=d.cdentrada and i.borecuperaipi='S') as vlipi, (select "
          "sum(i.vlpis) from itentrada i where i.cdempresa=d.cdempresa and i.cdentrada=d.cdentrada and "
          "i.borecuperapis='S') as vlpis, (select sum(i.vlcofins) from itentrada i where i.cdempresa=d.cdempresa "
          "and i.cdentrada=d.cdentrada and i.borecuperacofins='S') as vlcofins, 'E' as tpentsai from entrada d "
          "join tpentrada k on k.cdempresa=d.cdempresa and k.cdtpentrada=d.cdtpentrada join " + participante +
          " p on p.cdempresa=d.cdempresa and p.cd" + participante + "=d.cd" + participante +
          " where d.cdempresa=:e and d.nudocfiscalicms in ('01','04','1B','55') and coalesce(d.vlservico,0)=0 and "
          "exists (select 1 from itentrada i where i.cdempresa=d.cdempresa and i.cdentrada=d.cdentrada" +
          std::string(fempresa.bospedpiscofinsrecupera == "N" ? "" : " and i.vlpis>0") + ")" + livro +
          " order by d.cdentrada";
  } else {
    // Sales bring the totals stored on the document and leave out the statuses 02 to 05. An item
    // with PIS is required when the company's setting is "S". With no participant the code column
    // is not selected and both keys must be null.
    sql = "select d.nudocfiscalicms, d.nustdocumento, r.nuserie, d.nusaida as nudocumento, d.cdsaida as codigo, "
          "d.nuchavenfe, d.dtemissao, d.dtsaida, d.vltotal, d.vldesconto, d.vlproduto, d.vlservico, d.cdtpfrete, "
          "d.vlfrete, d.vloutdespesa, d.vlseguro, d.vlbaseicms, d.vlicms, d.vlbaseicmssubtrib, d.vlicmssubtrib, "
          "d.vlipi, d.vlpis, d.vlcofins, d.tpentsai" +
          std::string(participante.empty() ? "" : ", d.cd" + participante + " as cdparticipante") +
          " from saida d join serie r on r.cdempresa=d.cdempresa and r.cdserie=d.cdserie" +
          (participante.empty() ? std::string()
                                : " join " + participante + " p on p.cdempresa=d.cdempresa and p.cd" + participante +
                                      "=d.cd" + participante) +
          " where d.cdempresa=:e and d.nudocfiscalicms in ('01','04','1B','55','65') and coalesce(d.nustdocumento,'') "
          "not in ('02','03','04','05') and exists (select 1 from itsaida i where i.cdempresa=d.cdempresa and "
          "i.cdsaida=d.cdsaida" +
          std::string(fempresa.bospedpiscofinsrecupera == "S" ? " and i.vlpis>0" : "") + ")" + livro +
          (participante.empty() ? " and d.cdcliente is null and d.cdfornecedor is null" : "") + " order by d.cdsaida";
  }
  Consultar(sql, P(), [&](TLinhaSql& q) {
    const std::string modelo = q.s("nudocfiscalicms");
    // With an empty participante the query has no cdparticipante column, so it must not be read.
    const std::string cod = participante.empty() ? std::string() : ObterParticipante(participante, q.i("cdparticipante"));
    TRegistroC100& r = fsped->Bloco_C().RegistroC100New();
    // A document in the sales table can still be an entry: anything but "S" in tpentsai is
    // declared as one, with the company as its issuer.
    r.IND_OPER = entrada ? tpEntradaAquisicao : (q.s("tpentsai") == "S" ? tpSaidaPrestacao : tpEntradaAquisicao);
    r.IND_EMIT = entrada ? edTerceiros : edEmissaoPropria;
    r.COD_PART = cod;
    r.COD_MOD = modelo;
    r.COD_SIT = situacaoC100(q.s("nustdocumento"));
    r.SER = q.s("nuserie");
    r.NUM_DOC = q.s("nudocumento");
    r.CHV_NFE = q.s("nuchavenfe");
    r.DT_DOC = q.dt("dtemissao");
    r.DT_E_S = q.dt("dtsaida");
    r.VL_DOC = q.c("vltotal");
    r.IND_PGTO = IndicadorPagamento(documento, q.i("codigo"), r.DT_DOC);
    r.VL_DESC = q.c("vldesconto");
    r.VL_MERC = q.c("vlproduto") + q.c("vlservico");
    r.IND_FRT = freteC100(q.s("cdtpfrete"));
    r.VL_FRT = q.c("vlfrete");
    r.VL_SEG = q.c("vlseguro");
    r.VL_OUT_DA = q.c("vloutdespesa");
    r.VL_BC_ICMS = q.c("vlbaseicms");
    r.VL_ICMS = q.c("vlicms");
    r.VL_BC_ICMS_ST = q.c("vlbaseicmssubtrib");
    r.VL_ICMS_ST = q.c("vlicmssubtrib");
    r.VL_IPI = q.c("vlipi");
    r.VL_PIS = q.c("vlpis");
    r.VL_COFINS = q.c("vlcofins");
    // The company's own documents of models 55 and 65 need their access key. Each one without it
    // is listed and stops the file, and the reading goes on so that all of them are named in one
    // run.
    if (!entrada && core::trimBlanks(r.CHV_NFE).empty() && q.s("nustdocumento") != "04") {
      if (modelo == "55")
        Bloqueio("Nota fiscal " + r.NUM_DOC + " de emissão própria não possui o número da chave da NFE.");
      if (modelo == "65")
        Bloqueio("Nota fiscal " + r.NUM_DOC + " de emissão própria não possui o número da chave da NFC-E.");
    }
    // Items of a model 65 sale are summed into C175; those of the other documents are written one
    // by one as C170. Either way they belong to the C100 opened above.
    if (!entrada && modelo == "65")
      GerarRegistroC175(q.i("codigo"), r.NUM_DOC);
    else
      GerarRegistroC170(documento, q.i("codigo"), entrada ? std::string() : q.s("tpentsai"));
  });
}

void TPisCofins::GerarRegistroC170(const std::string& documento, std::int64_t codigo, const std::string& tpentsai) {
  const bool entrada = documento == "entrada";
  const std::string nudoc = entrada ? "d.nuentrada" : "d.nusaida";
  // The origin of the goods is kept on the item in purchases and on the product in sales.
  const std::string origem = entrada ? "i.cdorigem" : "p.cdorigem";
  int n = 0;
  Consultar(
      "select i.cdproduto, i.qtitem, p.cdunidade, i.vltotal, i.vldesconto, i.nusticms, " + origem +
          " as cdorigem, i.cdcfop, i.vlbaseicms, i.alicms, i.vlicms, i.vlbaseicmssubtrib, i.alicmssubtrib, "
          "i.vlicmssubtrib, i.nustipi, i.vlbaseipi, i.alipi, i.vlipi, i.nustpis, i.vlbasepis, i.alpis, i.vlpis, "
          "i.nustcofins, i.vlbasecofins, i.alcofins, i.vlcofins, " +
          std::string(entrada ? "i.cdbccalculocredito, " : "") + nudoc + " as nudocumento, p.nmproduto, p.cdplcontabil0500 from it" + documento + " i join " + documento +
          " d on d.cdempresa=i.cdempresa and d.cd" + documento + "=i.cd" + documento +
          " left join produto p on p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto where i.cdempresa=:e and i.cd" +
          documento + "=:c order by i.cdproduto, i.cdit" + documento,
      {{"e", session().cdempresa()}, {"c", codigo}}, [&](TLinhaSql& q) {
        const std::string stpis = core::trimBlanks(q.s("nustpis")), stcofins = core::trimBlanks(q.s("nustcofins"));
        // Both situations blank on a sale is accepted and gets a substitute further down. A sale
        // with just one of them filled is refused by the two checks below.
        const bool semSituacoes = !entrada && stpis.empty() && stcofins.empty();
        const std::int64_t cdproduto = q.i("cdproduto");
        const std::string nm = q.s("nmproduto"), nudocumento = q.s("nudocumento");
        auto semSituacao = [&](const char* imposto) {
          Bloqueio(std::string("Não está definido a situação tributária ") + imposto + " no produto " +
                   std::to_string(cdproduto) + " - " + nm + " da nota " + nudocumento + ".");
        };
        if (stcofins.empty() && !semSituacoes) semSituacao("do COFINS");
        if (stpis.empty() && !semSituacoes) semSituacao("do PIS");
        AdicionarProduto0200(cdproduto);
        TRegistroC170& r = fsped->Bloco_C().RegistroC170New();
        r.NUM_ITEM = std::to_string(++n);
        r.COD_ITEM = std::to_string(cdproduto);
        r.DESCR_COMPL = nm;
        r.QTD = q.d("qtitem");
        r.UNID = q.i("cdunidade") != 0 ? std::to_string(q.i("cdunidade")) : std::string();
        r.VL_ITEM = q.c("vltotal");
        r.VL_DESC = q.c("vldesconto");
        r.IND_MOV = mfNao;
        // Origin and situation are joined into one code: "0" and "60" give "060". Without a
        // situation the origin alone is no code, and the field is left as the record has it.
        const std::string cst = core::trimBlanks(q.s("cdorigem")) + core::trimBlanks(q.s("nusticms"));
        if (!core::trimBlanks(q.s("nusticms")).empty()) r.CST_ICMS = LerEnum<TZAZiCstIcms>(cst);
        r.CFOP = std::to_string(q.i("cdcfop"));
        r.VL_BC_ICMS = q.c("vlbaseicms");
        r.ALIQ_ICMS = core::Currency::fromDouble(q.d("alicms"));
        r.VL_ICMS = q.c("vlicms");
        r.VL_BC_ICMS_ST = q.c("vlbaseicmssubtrib");
        r.ALIQ_ST = core::Currency::fromDouble(q.d("alicmssubtrib"));
        r.VL_ICMS_ST = q.c("vlicmssubtrib");
        r.IND_APUR = iaMensal;
        const std::string stipi = core::trimBlanks(q.s("nustipi"));
        // A blank IPI situation is filled by direction: purchases and sales documents marked "E"
        // get the one for entries, those marked "S" the one for exits, and any other mark stays
        // blank.
        if (stipi.empty())
          r.CST_IPI = entrada || tpentsai == "E" ? stipiOutrasEntradas : tpentsai == "S" ? stipiOutrasSaidas : stipiVazio;
        else
          r.CST_IPI = LerEnum<TZAZiCstIpi>(stipi);
        r.VL_BC_IPI = q.c("vlbaseipi");
        r.ALIQ_IPI = core::Currency::fromDouble(q.d("alipi"));
        r.VL_IPI = q.c("vlipi");
        // Without a situation: a receipt's item of no PIS is "98"; an item
        // issued without both is declared as its document went out.
        const std::string padraoPis = entrada && stpis.empty() && q.c("vlpis") == core::Currency() ? "98"
                                      : semSituacoes ? SituacaoSemDefinicao() : "";
        r.CST_PIS = LerEnum<TZAZiCstPis>(padraoPis.empty() ? stpis : padraoPis);
        // With a substituted situation the base, rate and amount are written as zero, whatever the
        // item holds. An item with its own situation keeps its stored values.
        r.VL_BC_PIS = !padraoPis.empty() ? 0 : q.c("vlbasepis").toDouble();
        r.ALIQ_PIS_PERC = !padraoPis.empty() ? 0 : q.d("alpis");
        r.VL_PIS = !padraoPis.empty() ? 0 : q.c("vlpis").toDouble();
        // Decided apart from PIS, so an item can keep its own situation for one tax and take the
        // substitute for the other.
        const std::string padraoCofins = entrada && stcofins.empty() && q.c("vlcofins") == core::Currency() ? "98"
                                         : semSituacoes ? SituacaoSemDefinicao() : "";
        r.CST_COFINS = LerEnum<TZAZiCstCofins>(padraoCofins.empty() ? stcofins : padraoCofins);
        r.VL_BC_COFINS = !padraoCofins.empty() ? 0 : q.c("vlbasecofins").toDouble();
        r.ALIQ_COFINS_PERC = !padraoCofins.empty() ? 0 : q.d("alcofins");
        r.VL_COFINS = !padraoCofins.empty() ? 0 : q.c("vlcofins").toDouble();
        // The product's own account comes first here, then the one of the CFOP. A CFOP without one
        // is listed.
        r.COD_CTA = ContaItem(q.i("cdplcontabil0500"), q.i("cdcfop"), stpis, true);
        // The credit base has no field set here, so it is kept beside the tree under the record's
        // address. The entry is good while that record stays where it is, and Gerar clears the map
        // when it starts a new tree. "4" is stored as "04", and a blank stays empty.
        if (entrada) fnaturezaC170[&r] = doisDigitos(q.s("cdbccalculocredito"));
      });
}

void TPisCofins::GerarRegistroC175(std::int64_t codigo, const std::string& nudocumento) {
  // Sums the items of one consumer sale by PIS and COFINS rate, both situations and CFOP, in place
  // of one register per item. An item lacking a situation stops the file; the "99" that C170
  // substitutes is not applied here.
  Consultar(
      "select i.cdproduto, i.cdcfop, i.vltotal, i.vldesconto, i.nustpis, i.vlbasepis, i.alpis, i.vlpis, "
      "i.nustcofins, i.vlbasecofins, i.alcofins, i.vlcofins from itsaida i where i.cdempresa=:e and i.cdsaida=:c "
      "order by i.cditsaida",
      {{"e", session().cdempresa()}, {"c", codigo}}, [&](TLinhaSql& q) {
        const std::string stpis = core::trimBlanks(q.s("nustpis")), stcofins = core::trimBlanks(q.s("nustcofins"));
        const std::string chave = std::to_string(q.i("cdproduto"));
        if (stcofins.empty())
          Bloqueio("Não está definido a situação tributária do COFINS no produto " + chave + "\rda nota " +
                   nudocumento + ".");
        if (stpis.empty())
          Bloqueio("Não está definido a situação tributária do PIS no produto " + chave + "\rda nota " + nudocumento +
                   ".");
        const TZAZiCstPis cstPis = LerEnum<TZAZiCstPis>(stpis);
        const TZAZiCstCofins cstCofins = LerEnum<TZAZiCstCofins>(stcofins);
        const std::string cfop = std::to_string(q.i("cdcfop"));
        const double alpis = q.d("alpis"), alcofins = q.d("alcofins");
        // The sale's own C100 is the last one opened, which holds because LerDocumentosC100 calls
        // this right after opening it. The groups searched are therefore those of this sale alone.
        TRegistroC100& c100 = fsped->Bloco_C().RegistroC001().RegistroC010.Ultimo().RegistroC100.Ultimo();
        TRegistroC175* r = nullptr;
        for (const auto& c : c100.RegistroC175)
          if (c->ALIQ_PIS == alpis && c->ALIQ_COFINS == alcofins && c->CST_PIS == cstPis &&
              c->CST_COFINS == cstCofins && c->CFOP == cfop) {
            r = c.get();
            break;
          }
        if (!r) {
          r = &fsped->Bloco_C().RegistroC175New();
          r->ALIQ_PIS = alpis;
          r->ALIQ_COFINS = alcofins;
          r->CST_PIS = cstPis;
          r->CST_COFINS = cstCofins;
          r->CFOP = cfop;
          // Looked up once a group. CFOP and PIS situation belong to the key, so later items of
          // the group would get the same account, and a missing one is listed once for the group.
          r->COD_CTA = ContaItem(0, q.i("cdcfop"), stpis, true);
        }
        auto somar = [](std::optional<double>& v, double x) { v = v.value_or(0) + x; };
        // The first item turns each absent value into a number and later ones add to it: items of
        // 10 and 15 give an operation of 25.
        somar(r->VL_OPR, q.c("vltotal").toDouble());
        somar(r->VL_DESC, q.c("vldesconto").toDouble());
        somar(r->VL_BC_PIS, q.c("vlbasepis").toDouble());
        somar(r->VL_PIS, q.c("vlpis").toDouble());
        somar(r->VL_BC_COFINS, q.c("vlbasecofins").toDouble());
        somar(r->VL_COFINS, q.c("vlcofins").toDouble());
      });
}

}  // namespace orvane::sped
