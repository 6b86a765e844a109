#pragma once
// The EFD-Contribuições (PIS/COFINS) file of one fiscal book, filled from the
// company database into the file component: block 0 (company, accountant,
// regime, participants, units and items), block A (service documents) and
// block C (goods documents: C100 with C170, or C175 for NFC-e), block D
// (transport and communication documents), block F (titles, assets, cash and
// accrual consolidations), block M (the assessment worked out from those
// lines) and block 1 (withholdings and the outgoing documents' summary); the
// component writes blocks I and P without data and builds block 9.
//
// A run changes no data: every problem met, also one the program could
// correct (a customer or supplier without country), goes to the error list.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "core/interaction.h"
#include "platform/db/connection.h"
#include "fiscal/books/controller/arquivos_livro.h"
#include "fiscal/books/orm/lp1a.h"
#include "session/company/orm/empresa.h"
#include "sped/efd_contribuicoes/classe/zazi_sped_piscofins.h"
#include "sped/records/orm/plcontabil0500.h"

namespace orvane::sped {

class TLinhaSql;

// What a run is asked to do.
struct TParamEFD {
  std::int32_t codigo = 0;           // the fiscal book
  std::filesystem::path diretorio;   // the folder of the file
  std::string filename;              // branch files, one full path per line
  bool botodos = false;              // every service receipt, not only those with credits
};

class TPisCofins {
 public:
  TPisCofins();
  ~TPisCofins();
  TPisCofins(const TPisCofins&) = delete;
  TPisCofins& operator=(const TPisCofins&) = delete;

  // Writes the file of the book into the folder; false when the person chose
  // to view the error list (nothing is saved). The period dialog cancelled
  // stops silently (core::Abort). When the list viewed names a record a
  // person mends in its form (a CFOP without its account, a customer without
  // its municipality, a product without its NCM), the first such line is
  // raised after it as core::MissingSetting leading to that form and field.
  bool Gerar(const TParamEFD& param);

  // The file's name of a company and book start: "PISCOFINS ACME 202403.txt".
  static std::string NomeArquivo(const std::string& nmempresa, core::Date inicio);

  // The D200 groups of the book's issued CT-e joined into the EFD-Contribuições
  // file `filename` made elsewhere: under the company's D010 (added, with D001
  // saying the block has data, when the file has none). A group of the file
  // whose numbers are all the book's gives way to the book's; one that also
  // declares numbers the book lacks stays, and the book's groups leave its
  // numbers out. Block M is worked out again from the joined documents, D990
  // and block 9 counted again. Saved into `diretorio` under the generator's
  // name, or with " CTe" when that is the file read, which is never replaced.
  // A file without D990 is refused before anything is written.
  bool GerarJuncao(std::int32_t codigo, const std::filesystem::path& diretorio, const std::filesystem::path& filename);
  // The layout version of a book that starts on `inicio`.
  static contribuicoes::TZAZiVersaoLeiauteSPEDContribuicoes VersaoLeiaute(core::Date inicio);
  // The credit base "01" to "18" (one digit taken as "0" and that digit);
  // empty gives none; any other code stops the run.
  static contribuicoes::TZAZiNatBcCred BaseCalculoCredito(const std::string& codigo);

  // The start/end dialog of a company that narrows the period; false: cancelled.
  using DialogoPeriodo = std::function<bool(core::Date& inicio, core::Date& fim)>;
  static void instalarDialogoPeriodo(DialogoPeriodo d);

  const std::vector<std::string>& ferro() const { return ferro_; }
  using Correcao = fiscal::CorrecoesDaLista::Correcao;
  // The full path of the last file written.
  const std::filesystem::path& arquivo() const { return arquivo_; }

 private:
  void Passo(const std::string& texto);
  // An error line mended in the form `c` names; `bloqueia`: the validator
  // refuses the file for it (a required field missing, a code it does not
  // take), else a warning the file is accepted with.
  void Erro(std::string texto, Correcao c, bool bloqueia = false);
  // An error the validator refuses the file for (the list's other lines are warnings).
  void Bloqueio(std::string texto);
  // One selection on the run's read-only transaction, `f` once per row.
  void Consultar(const std::string& sql, const platform::db::Params& params,
                 const std::function<void(TLinhaSql&)>& f);
  void SelecionarPeriodo();
  // Reads the branch files (one full path per line) into the component, in order.
  void ImportarFiliais(const std::string& filename);
  platform::db::Params P() const;
  // ---- block 0
  void GerarBloco0();
  void GerarRegistro0100();
  void RemoverContadorRepetido();
  void GerarRegistro0110();
  void GerarRegistro0140();
  void GerarRegistro0190();
  void GerarRegistro0450();
  void GerarRegistro0500();
  // COD_CTA of an item: the product's own account, else the account of the
  // CFOP and PIS situation; none of the CFOP's is an error line.
  std::string ContaItem(std::int64_t cdplcontabil0500, std::int64_t cdcfop, const std::string& nustpis, bool avisar);
  void AdicionarUnidades(const std::string& tabela);
  std::string ObterParticipante(const std::string& tabela, std::int64_t codigo);
  std::string LerParticipante(const std::string& tabela, std::int64_t codigo);
  void AdicionarProduto0200(std::int64_t cdproduto);
  // ---- block A
  void GerarBlocoA();
  bool ExisteServicoNoPeriodo();
  void GerarRegistroA100();
  void LerDocumentosA100(const std::string& fonte);
  void GerarRegistroA170(const std::string& fonte, std::int64_t codigo, const std::string& nudocumento);
  contribuicoes::TZAZiIndPgto IndicadorPagamento(const std::string& fonte, std::int64_t codigo, core::Date data);
  // ---- block C
  void GerarBlocoC();
  void GerarRegistroC100();
  void LerDocumentosC100(const std::string& documento, const std::string& participante);
  void GerarRegistroC170(const std::string& documento, std::int64_t codigo, const std::string& tpentsai);
  void GerarRegistroC175(std::int64_t codigo, const std::string& nudocumento);
  void GerarRegistroC180();
  // Consumer invoices of model "02": C380 and C490 per run of consecutive days.
  void GerarConsolidacaoC380();
  // Consumer tickets "2D": C490 per run of consecutive days.
  void GerarRegistroC490(const std::string& modelo);
  void FecharPeriodoC490(const std::string& modelo, core::Date inicio, core::Date fim);
  // Fiscal printers: C400 per printer with its days (C405) and their C481/C485.
  void GerarRegistroC400();
  void GerarRegistroC405(std::int64_t cdtpsaida, const std::string& serie);
  void GerarRegistroC500();
  void GerarRegistroC501(std::int64_t codigo, const std::string& nudocumento);
  void GerarRegistroC505(std::int64_t codigo, const std::string& nudocumento);
  // ---- block D
  void GerarBlocoD();
  void GerarRegistroD100();
  void AvisarFreteD100(const std::string& fonte, const std::string& numero, const std::string& bocte,
                       const std::string& nmtpfrete);
  void GerarRegistroD101D105(std::int64_t cdentrada, const std::string& numero);
  // An error line per item of the receipt matching `filtro` (SQL over `i`,
  // the items) that has no credit base.
  void AvisarSemBaseCredito(std::int64_t cdentrada, const std::string& numero, const std::string& filtro);
  void GerarRegistroD200();
  void GerarRegistroD500();
  // A D200 range of numbers of one model and series.
  struct TFaixaD200 {
    std::string modelo, serie;
    std::int64_t inicio = 0, fim = -1;
  };
  // The D200, D201 and D205 lines of the book, as the component writes them,
  // without the numbers of `declarados` (ranges the joined file keeps).
  std::vector<std::string> LinhasD200Juncao(const std::filesystem::path& pasta,
                                            const std::vector<TFaixaD200>& declarados);
  // Block M of the joined file `linhas` (block 9 left out) worked out again
  // from its documents, as a run of the generator would: its lines.
  std::vector<std::string> BlocoMJuncao(const std::vector<std::string>& linhas, const std::filesystem::path& pasta);
  // ---- block F
  struct TFontesF;
  void GerarBlocoF();
  // Reads every source of block F; true when one has data.
  bool ExisteMovimentoBlocoF(TFontesF& fontes);
  void GerarRegistroF100Cte(const TFontesF& fontes);
  void GerarRegistroF120(const TFontesF& fontes);
  // F100 of the payables and receivables: one per settlement of the period, its share of the title.
  void GerarRegistroF100Titulos(const TFontesF& fontes);
  // F525, F600 and F500 of the cash basis, with their block M assessment.
  void GerarRegimeCaixa(const TFontesF& fontes);
  void GerarRegistroF550(const TFontesF& fontes);
  // ---- block M
  void GerarBlocoM();
  // M100/M105, M200/M205/M210 and their COFINS twins from the lines of blocks
  // A, C, D and F under the company's regime; nothing when no line has a
  // contribution or a credit.
  void GerarApuracaoM();
  void GerarApuracaoCaixaM(const contribuicoes::TRegistroF500& f500, const contribuicoes::TRegistroF600* f600);
  // The revenue of the exempt situations in the lines of blocks A, C, D and F.
  void SomarReceitasIsentas();
  // ---- block 1
  void GerarBloco1();
  // 1010/1011 and 1050 of the company's court decisions on the PIS/COFINS base.
  void GerarRegistro1010();
  void GerarRegistro1050();

  std::unique_ptr<contribuicoes::TZAZiSPEDPisCofins> fsped;
  std::unique_ptr<core::Progress> fpgb;
  std::unique_ptr<platform::db::Transaction> ftr;  // every selection of a run reads one snapshot
  TParamEFD fparam;
  fiscal::TLp1a flp1a;
  masterdata::TEmpresa fempresa;
  std::vector<std::string> ferro_;
  fiscal::CorrecoesDaLista fcorrecoes;  // the lines of ferro_ mended in a form
  std::filesystem::path arquivo_;
  contribuicoes::TRegistro0140* fRegistro0140 = nullptr;
  std::vector<std::pair<std::string, std::string>> funidade;  // code, name; in the order met
  std::set<std::int64_t> fproduto0200;
  std::map<std::string, std::string> fparticipante;  // "cliente:<key>" to its COD_PART
  std::map<std::string, std::string> fcodigoPorChave;  // a COD_PART to its party ("cliente:<key>", "F:<CPF>")
  Tplcontabil0500List fplcontabil0500;
  std::set<std::string> fdocumentosA100;
  bool fimportouFiliais = false;  // "saida:<key>": each service document once
  bool fcaixaF500 = false;        // this run wrote the cash-basis F500 and its assessment
  // The credit nature of each goods entry's item line, from its item.
  std::map<const contribuicoes::TRegistroC170*, std::string> fnaturezaC170;
  // The withholdings of the cash basis (F600) and what block M deducted of them;
  // the rest is the balance block 1 carries (1300, 1700).
  core::Currency fretidopis, fretidocofins, fdeduzidopis, fdeduzidocofins;
  // The cash-basis settlements' totals block 1 reads for the court-decision
  // registers: received, ISS, ICMS, PIS and COFINS.
  core::Currency fcaixaRecebido, fcaixaIss, fcaixaIcms, fcaixaPis, fcaixaCofins;
  // The ranges the D200 step leaves out: those the file being joined declares.
  std::vector<TFaixaD200> fexcluirD200;
  // The exempt revenue per situation, in the order met (PIS, COFINS).
  std::vector<std::pair<std::string, core::Currency>> fisentaspis, fisentascofins;
};

}  // namespace orvane::sped
