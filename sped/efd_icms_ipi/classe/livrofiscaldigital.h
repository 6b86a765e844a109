#pragma once
// The EFD ICMS/IPI file of a fiscal book (the published layout of the SPED
// digital fiscal bookkeeping of ICMS and IPI): block 0 with the company, its
// accountant, the participants, units, items, assets and accounts; block B,
// block C with the period's goods documents and utility bills, block D with
// the transport and communication documents, the assessment
// block E, the CIAP block G, the inventory block H, block K, block 1, and
// block 9 counted from the lines written.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "core/interaction.h"
#include "fiscal/books/controller/arquivos_livro.h"
#include "fiscal/books/orm/lp1a.h"
#include "session/company/orm/empresa.h"
#include "sped/records/orm/plcontabil0500.h"

namespace orvane::sped {

class TLinhaSql;
using fiscal::TParamLivro;

// COD_VER of register 0000 for a book starting on `inicio`: the published
// table of layout versions (002 for 2009 up to 005 for the first half of
// 2012, 006 from July 2012, then one a year: 2013 gives 007, 2024 gives 018).
std::string VersaoLeiauteEfd(const core::Date& inicio);

// A participant of register 0150.
struct TParticipante {
  std::string cod_part, nome, cnpj, cpf, ie, suframa;
  std::int32_t cdmunicipio = 0, cduf = 0, cdpais = 1058;
  std::string dsendereco, dsnumero, dscomplemento, nmbairro;
};

class TparticipanteList {
 public:
  std::vector<TParticipante> items;
  TParticipante& New() { return items.emplace_back(); }
  bool ParticipanteExiste(const std::string& cod_part) const;
};

// An item of register 0200.
struct TItem {
  std::int32_t cod_item = 0;
  std::string descr_item, cod_barra, cod_ant_item, unid_inv, tipo_item, cod_ncm, ex_ipi, cod_gen, cod_lst, aliq_icms;
};

// A unit of register 0190.
struct TUnidadeEfd {
  std::int32_t cdunidade = 0;
  std::string nmunidade, dsunidade;
  // UNID: the short name when the unit has a description, else its code.
  std::string unid() const;
  std::string descr() const;
};

// An ICMS obligation to pay (E116).
struct TE116 {
  std::string reg = "E116", cod_or;
  core::Currency vl_or;
  core::Date dt_vcto;
  std::string cod_rec, num_proc, ind_proc, proc, txt_compl, mes_ref;
  std::string Texto() const;
};

// ICMS-ST totals of one state.
struct TRegistroST {
  std::int32_t cduf = 0;
  core::Currency vlbcicmsst, vlicmsst;
};
class TRegistroSTList {
 public:
  std::vector<TRegistroST> items;
  TRegistroST& RegistroUF(std::int32_t cduf);
};

class TLivroFiscalDigital {
 public:
  // Lines go into `linha` (UTF-8; the file writer converts them).
  explicit TLivroFiscalDigital(std::vector<std::string>& linha);
  ~TLivroFiscalDigital();
  TLivroFiscalDigital(const TLivroFiscalDigital&) = delete;
  TLivroFiscalDigital& operator=(const TLivroFiscalDigital&) = delete;

  // Writes the whole file. A silent abort (the period dialog cancelled, a
  // question answered No, or the error list chosen for viewing) throws
  // core::Abort; any other stop raises its message. Either way the caller saves nothing.
  void Gerar(const TParamLivro& parametro);

  // The lines of the EFD ICMS/IPI file `filename`, made elsewhere for the
  // period of book `codigo`, with the company's transport documents of the
  // period added: the takers of its CT-e in 0150 (those the file lacks), the
  // D100 group, the ICMS of the issued CT-e in E110 and its obligation E116,
  // the block totals and block 9 recounted. The file is read as UTF-8 when it
  // is valid UTF-8 (a byte-order mark cut), else as Windows-1252. Findings go
  // to the error list, which is shown and ends the run silently (core::Abort).
  void GerarJuncao(std::int32_t codigo, const std::filesystem::path& filename);

  // The start/end dialog of a company that narrows the period; false: cancelled.
  using DialogoPeriodo = std::function<bool(core::Date& inicio, core::Date& fim)>;
  static void instalarDialogoPeriodo(DialogoPeriodo d);

  // The messages of the last run (the error list).
  const std::vector<std::string>& mensagens() const { return fmensagem; }
  // The lines written of a register so far.
  int Contador(const std::string& reg) const;

 private:
  // ---- frame
  void IniciarPasso(const std::string& texto);
  void Escrever(const std::string& reg, std::initializer_list<std::string> campos);
  void EscreverLinha(const std::string& reg, const std::string& linha);
  int TotalBloco(char bloco) const;
  void IniciarContadores();
  void ValidarPeriodo();
  void VerificarErros();
  platform::db::Params P() const;
  // ---- blocks
  void GerarBloco0();
  void FecharBloco0();
  void GerarBlocoB();
  void GerarBlocoC();
  void GerarBlocoD();
  void GerarBlocoE();
  void GerarBlocoG();
  void GerarBlocoH();
  void GerarBlocoK();
  void GerarBloco1();
  // Block K is in the layouts from 2017, register 1601 (payments through
  // electronic means, IND_CART of 1010) in those from 2020.
  static constexpr int kAnoBlocoK = 2017, kAno1601 = 2020;
  bool Registro1601NoLeiaute() const;
  void GerarBloco9();
  // ---- block 0 parts
  void Registro0000();
  void Registro0005();
  void Registro0100();
  void ColetarParticipantes();
  void ColetarTomadoresCte();
  // The suppliers of the period's transport documents received (the D100
  // lines of the goods receipts of models 07, 08, 57 and 67).
  void ColetarFornecedoresTransporte();
  void AdicionarParticipante(TLinhaSql& q, const std::string& fonte, const std::string& tipo);
  void Registro0150();
  void ColetarUnidades();
  void AdicionarUnidade(std::int32_t cdunidade, const std::string& nm, const std::string& ds);
  int IndiceUnidade(std::int32_t cdunidade) const;
  void ColetarItens();
  bool ItemExiste(std::int32_t cdproduto) const;
  void AdicionarItem(TLinhaSql& q);
  void AdicionarItem(std::int32_t cdproduto, const std::string& nmproduto, const std::string& nuclfiscal,
                     const std::string& cdtpitem, std::int32_t cdunidade);
  void Registro0300();
  void Registro0450();
  void Registro0460();
  void Registro0500();
  // The account of the 0500 chart for a CFOP (and PIS situation), remembered
  // so that block 0 declares it; empty when the chart has none.
  std::string ContaDoPlano(std::int32_t cdcfop, const std::string& nustpis);
  // The 0500 lines of the chart accounts used by the file and not in `declaradas`.
  void Registro0500Plano(const std::set<std::string>& declaradas);
  void Registro0600();
  // ---- block C parts
  void GerarC100();
  void GerarC100Saida(const std::string& tabela);
  void GerarC100Entrada(const std::string& tabela);
  void AbrirBlocoC();
  void ValidarChaveEntrada(TLinhaSql& q);
  std::string IndicadorPagamento(std::int64_t codigo, core::Date emissao, bool recebiveis) const;
  void RegistroC100(TLinhaSql& q, const std::string& tabela, bool entrada, const std::string& dt_e_s,
                    bool recebiveis);
  void RegistroC100Curto(TLinhaSql& q, bool entrada);
  void RegistroC110(std::int64_t codigo);
  void RegistroC113(std::int64_t codigo);
  void RegistroC140(std::int64_t codigo, const std::string& nudocumento, core::Date emissao, bool recebiveis);
  void RegistroC170(std::int64_t codigo, const std::string& numero, bool entrada);
  void RegistroC190Saida(std::int64_t codigo, const std::string& numero, std::int64_t cduf);
  void RegistroC190Entrada(std::int64_t codigo, const std::string& numero, bool stforatotal);
  // `documento` names the document in the messages ("Nota fiscal 12", "Compra 40").
  void RegistroC195(TLinhaSql& q, bool entrada, const std::string& bloco = "C", const std::string& documento = "");
  void GerarC300();
  void GerarC300Resumo();
  void GerarC350();
  std::string UnidadeItem(TLinhaSql& q);
  void GerarC400();
  void GerarC500();
  void GerarC590(std::int64_t cdentrada);
  // ---- block D parts
  void AbrirBlocoD();
  void GerarD100(const std::string& passo);
  std::string CstSimplesNacional(const std::string& cst, std::int32_t cdcfop);
  void RegistroD190Entrada(std::int64_t cdentrada, const std::string& numero);
  void GerarD500();
  void GerarD700();
  // ---- block E parts
  void RegistroE110();
  void RegistroE116();
  core::Date VencimentoIcms();
  void RegistroE200();
  void RegistroE500();
  // ---- block H
  void InventarioH(core::Date data);

  std::vector<std::string>& farquivo;
  // The block 0 registers after 0150 (0300 to 0600), held until the later
  // blocks have declared their items and units; then 0190, 0200, these and
  // 0990 go in after the 0150 lines.
  std::vector<std::string> fbloco0fim;
  std::vector<std::string>* fdestino = nullptr;
  std::size_t fp0150 = 0;
  std::vector<std::string> fmensagem;
  fiscal::CorrecoesDaLista fcorrecoes;  // the lines of fmensagem mended in a form
  std::map<std::string, int> fcontador;
  TParamLivro fparametro;
  fiscal::TLp1a flp1a;
  masterdata::TEmpresa fempresa;
  std::string fsguf;
  std::unique_ptr<core::Progress> fpgb;
  std::string ftpregistro;
  TparticipanteList fparticipante;
  std::vector<TUnidadeEfd> funidade;
  std::vector<TItem> fitem;
  std::map<std::string, bool> ftpitemncm;
  Tplcontabil0500List fplcontabil0500;
  // The chart accounts the document lines name, in the order first met; the
  // accounts block 0 declared from the assets; where the 0600 lines begin in
  // the held block 0.
  std::vector<std::string> fcontasusadas;
  std::set<std::string> fcontasativo;
  std::size_t fp0600 = 0;
  std::vector<TE116> Fe116;
  TRegistroSTList fRegistroST;
  // The lists of one block C pass, read once and looked up by document.
  struct TPassoC;
  std::unique_ptr<TPassoC> fpassoc;
  bool fblococaberto = false, fblocodaberto = false;
  std::map<std::int32_t, std::string> fcfopsimples;
  // The ICMS of the issued CT-e written in full D100 lines.
  core::Currency fvlicmscte;
  // Registers of a merged file, in the order met, that block 9 lists after its own.
  std::vector<std::string> fregistrosfora;
  core::Currency fvlinventarioh;
};

}  // namespace orvane::sped
