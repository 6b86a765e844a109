#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/query.h"
#include "platform/widgets/formsurface.h"
#include "receipts/entries/orm/entrada.h"

namespace orvane::purchasing {
class TOrdCompra;
}
namespace orvane::dfe::nfe {
struct TNFe;
}
namespace orvane::dfe::cte {
struct TCTe;
}

namespace orvane::receipts {

// The datasets of the goods-receipt form: the header row, its items, the lot
// rows of every item and the payables, applied together in one transaction
// by the record-form controller.
struct DatasetsEntrada {
  platform::db::Query& qry;
  platform::db::Query& qryitentrada;
  platform::db::Query& qryitloteentrada;
  platform::db::Query& qryautpagto;
  // The entry's stored XML (`entradaxml`), where the form has it.
  platform::db::Query* qryentradaxml = nullptr;
};

// The goods-receipt form's checks and carries over its datasets, without
// widgets: the header and item checks of the save, the item defaults, CFOP
// and tax rules and the spreads of the header amounts, the totals written
// back into the rows, the payables built from the payment terms and kept in
// step with the header, and the screen by entry type. Every operation works
// on the rows and leaves them positioned as before; each refusal raises a
// core::ValidationError with the text the person reads.
class TControllerAquisicaoEntrada {
 public:
  // ---- header checks of the save, in their order
  static void ConsistirNotaFiscal(const std::string& numero);
  // Number longer than 9 characters for the electronic models.
  static void ConsistirTamanhoNumero(const std::string& numero, const std::string& nudocfiscalicms);
  // The access key of a model that carries one: its digits only (written
  // back into the row), 44 of them, agreeing with the issuer's state and CNPJ
  // (not for a stand-alone note, status "08"), the issue month, model, series
  // and number, and ending in its check digit; cleared for any other model.
  static void checknuchavenfe(platform::db::Dataset& qry, TEntrada& entrada);
  static void checkInsercaoItens(int qtitens);
  // The header row's own checks (series, dates, model, CFOP, status, freight,
  // type, number, partner and the duplicate); `atualizado` is the entry as
  // on screen with its type, `dtsaidaGravada` the entry date as stored.
  static void ChecarCabecalho(platform::widgets::FormSurface& tela, platform::db::Dataset& qry, TEntrada& entrada,
                              core::Date dtsaidaGravada);
  // The issue date and the entry date against the closed fiscal books and
  // the server's month.
  static void checkdtsaida(const TEntrada& entrada, core::Date dtsaidaGravada);
  // The header CFOP against the recipient's state.
  static void checkcfop2(const TEntrada& entrada);
  static void checkcliente(std::int64_t cdcliente);
  static void checkfornecedor(std::int64_t cdfornecedor);
  // With accounts (cost centres) in use for the type, every item that goes
  // to the payables has one unless the header is apportioned.
  static bool AtivarPlConta(const TTpEntrada& tipo);
  static bool AtivarCntCusto(const TTpEntrada& tipo);
  static void checkPlconta(platform::widgets::FormSurface& tela, const TTpEntrada& tipo, platform::db::Dataset& qry,
                           platform::db::Dataset& itens);
  static void checkCntcusto(platform::widgets::FormSurface& tela, const TTpEntrada& tipo, platform::db::Dataset& qry,
                            platform::db::Dataset& itens);
  // Payables required by the type unless the terms are "SEM PAGAMENTO".
  static void checkAutpagtoObrigatorio(const TEntrada& entrada, int qtparcelas, const std::string& nmcondpagto);
  static void CheckSerieComLetraDocfiscalicms01(const TEntrada& entrada);

  // ---- item checks (the item row's before-post)
  static void ChecarItem(platform::widgets::FormSurface& tela, const TEntrada& entrada, platform::db::Dataset& qry,
                         platform::db::Dataset& itens);
  static void check_qtitemLote(platform::widgets::FormSurface& tela, platform::db::Dataset& lote);

  // ---- item defaults and rules
  // A product the document model or the entry type cannot carry.
  static void CheckCdDigitado(const TTpEntrada& tipo, const std::string& nudocfiscalicms, std::int32_t cdproduto);
  // The CFOP against the partner's state (the supplier when the header has
  // one, else the customer).
  static void ConsistirCFOPUFDestinatario(std::int32_t cdcfop, const TEntrada& entrada);
  // PIS and COFINS from the product unless CFOP 1910 or 2910 (or the item
  // already has them).
  static void ConfigurarPISCOFINS(platform::db::Dataset& itens, std::int32_t cdproduto);
  // The tax rule of the item's product fills its CFOP, situations, rates,
  // recovery flags and ST rate, margin and FCP-ST, for the partner's state and
  // regime and the entry type's CFOPs (or for the CFOP typed, when `cdcfop` is
  // given); false (the row untouched) when no rule line applies.
  static bool set_dados_fiscais(platform::db::Dataset& qry, platform::db::Dataset& itens, const TTpEntrada& tipo,
                                std::int32_t cdcfop = 0);
  // The rule engine's situation of each tax for the item's product and CFOP,
  // where it answers one.
  static void setst(platform::db::Dataset& itens);
  // The header's freight over the item by gross weight.
  static void RatearValoresItensFrete(const std::string& bofrete, platform::db::Dataset& qry,
                                      platform::db::Dataset& itens);
  // The header's other expenses over the item by its share of the goods.
  static void RatearValoresItensvlOutDespesa(bool porItem, platform::db::Dataset& qry, platform::db::Dataset& itens);
  // The header's ICMS-ST over the item by its share of the goods, on a CFOP
  // that carries or accepts the substitution; typed per item it stays.
  static void RatearValoresItensICMSSubTrib(const std::string& boicmssubst, platform::db::Dataset& qry,
                                            platform::db::Dataset& itens);

  // ---- totals and payables
  // The entry read from the rows: header, items with their lot rows, payables.
  static void Ler(DatasetsEntrada& ds, TEntrada& entrada);
  // Totals recomputed on the entry and written back into the header and item
  // rows, with the datasets' rules suspended meanwhile.
  static void Gravartotais(DatasetsEntrada& ds, TEntrada& entrada);
  // The header's totals while an item row is being typed: the entry read with
  // that row as typed (the other rows as posted), its totals written into the
  // header, the row left in edit as it is. The rows take their own figures
  // when the row is posted (Gravartotais).
  static void GravartotaisItemEmEdicao(DatasetsEntrada& ds, TEntrada& entrada);
  // The payables rows rebuilt from the payment terms; nothing when one is settled.
  static void GerarAutpagto_(DatasetsEntrada& ds, TEntrada& entrada);
  // Payables against the entry total: a settled payable stops the save, else
  // the person is asked whether to rebuild them.
  static void Ajustar(DatasetsEntrada& ds, TEntrada& entrada);
  // Dates, instalment texts and numbers of the payables rows of an entry being edited.
  static void AtualizarAutPagto(DatasetsEntrada& ds, const TEntrada& entrada, bool inserindo);
  // The payables and approval actions from the payables rows.
  static void checkapsquitadas(platform::widgets::FormSurface& tela, platform::db::Dataset& autpagto);
  // A row of the payables grid has a settlement.
  static bool AchouBaixa(platform::db::Dataset& autpagto);
  // Settling the payable in focus: offers the supplier's open advances for it
  // and settles it with the one chosen; true when it did.
  static bool check_adnt_fornecedor(platform::db::Dataset& autpagto);
  // Header choices passed on to the payables and item rows.
  // The payment terms, the history, the collection type, the account and the
  // payables grid, enabled or disabled together.
  static void setAutpagtoEnabled(platform::widgets::FormSurface& tela, bool sim);
  static void AtribuirFornecedorAutpagto(platform::db::Dataset& autpagto, std::int64_t cdfornecedor);
  static void AtualizarCentroCustoAutpagto(platform::db::Dataset& autpagto, const std::string& nucntcusto);
  // Every payable row edited by `f` and posted, their row reactions held and
  // the position kept.
  static void emCadaPagar(platform::db::Dataset& autpagto, const std::function<void(platform::db::Dataset&)>& f);
  // The header's collection type on every payable; 0 clears it.
  static void AtualizarTpCobrancaAutpagto(platform::db::Dataset& autpagto, std::int32_t cdtpcobranca);
  static void AtualizarCentroCustoItEntrada(platform::db::Dataset& qry, platform::db::Dataset& itens,
                                            const std::string& nucntcusto);
  // The header's account (code, level number and name) goes into the
  // payables and items without one of their own; the items only while the
  // entry is not apportioned.
  static void AtualizarPlanoContasAutpagto(platform::db::Dataset& qry, platform::db::Dataset& autpagto);
  static void AtualizarPlanoContasItEntrada(platform::db::Dataset& qry, platform::db::Dataset& itens);
  static void AlterarCfopItens(platform::db::Dataset& itens, std::int32_t cdcfop);

  // ---- a receipt from a purchase order
  // The header of a new entry from the order (supplier, freight, expenses,
  // insurance, collection type, per-item flags) and from the document data
  // typed for it in `entrada` (number, series, model, key, type, dates,
  // CFOP, status); the number box takes the number.
  static void processar_cabecalho(platform::widgets::FormSurface& tela, const purchasing::TOrdCompra& ordem,
                                  platform::db::Dataset& qry, const TEntrada& entrada);
  // One item row per order item, in order, each posted through its own
  // rules; the sum of the items' ICMS-ST.
  static core::Currency processar_item(const purchasing::TOrdCompra& ordem, platform::db::Dataset& itens,
                                       platform::db::Dataset& qry);

  // ---- related entries
  // The row of the "Compra Relacionada" grid being typed (a new one unless one
  // is) takes the stored entry `cdentrada`: its code and number, dates,
  // supplier and totals. False, with nothing written, when there is none.
  static bool AdicionarEntradaRelacionada(platform::db::Dataset& relacionadas, std::int64_t cdentrada);

  // ---- the supplier's document attached to a typed entry ("Importar")
  // The header row against the NF-e: number, recipient (the company), issue
  // date, issuer (the entry's supplier, else its customer), series and the
  // totals, each refusal with its own text.
  static void CheckXML(platform::db::Dataset& qry, const dfe::nfe::TNFe& nfe);
  // The header row against the CT-e: the company as the service's taker, the
  // entry date not before the issue, the issuer (with a supplier on the
  // entry) and the number.
  static void CheckCTECML(platform::db::Dataset& qry, const dfe::cte::TCTe& cte);
  // The CT-e's service taker: the party its toma3 names, or its toma4.
  struct TomadorCTe {
    std::string CNPJCPF;
    std::string xNome;
  };
  static TomadorCTe Tomador(const dfe::cte::TCTe& cte);

  // ---- delete guards
  static void check_livro_fiscal(const TEntrada& entrada);
  static void check_entrada_relacionada(const TEntrada& entrada);
  // A lot of the entry already issued on an outgoing invoice.
  static void checkLoteUsado(const TEntrada& entrada);
  static void ExcluirChaveDFE(std::int32_t cdentrada);

  // ---- the stored XML
  // "Exportar XML": the document's text into `pasta`, named after the access
  // key's digits, or without a key after the document number reduced to its
  // letters, digits and hyphens; the file written. Refused without XML or
  // without a name.
  // The "Consulta" tab's query of a table for the entry `:cdentrada` of the
  // company `:cdempresa`: for "saida" the outgoing-invoice items that came
  // from the entry's items; empty for any other table.
  static std::string SQLConsulta(const std::string& tabela);
  static std::filesystem::path ExportarXML(const std::filesystem::path& pasta, const std::string& dsxml,
                                           const std::string& nuchavenfe, const std::string& nuentrada);
  // The stored XML of the chosen receipts into `pasta`, one file each named by its key:
  // only authorised NF-e and CT-e (status "00", model 55 or 57) that keep their XML, read
  // in blocks of 1500 codes. True when a file was written.
  static bool ExportarEntradaXML(const std::filesystem::path& pasta, const std::vector<std::int64_t>& codigos);

  // ---- the screen by entry type
  // A control of the form (or an item column, "col" + field) and the type
  // flag that shows it (that hides it when `inverso`).
  struct ControleDoTipo {
    std::vector<const char*> controles;
    std::string TTpEntrada::*flag;
    bool inverso = false;
  };
  static const std::vector<ControleDoTipo>& ControlesDoTipo();

  // The rule groups of the datasets, suspended together around bulk writes.
  static constexpr const char* kGrupoEntrada = "entrada";
  static constexpr const char* kGrupoItem = "itentrada";
  static constexpr const char* kGrupoAutpagto = "autpagto";
  static constexpr const char* kGrupoRelacionada = "entradarelacionada";
  static constexpr const char* kExibe = "Compra";
};

}  // namespace orvane::receipts
