/*
 * Turns an NF-e, NFC-e, event or voided number range into report pages, and those into print,
 * preview or PDF. Each public print method calls its Prepare method, which loads the template,
 * sets the printer options, fills the in-memory tables, binds them to the report and lays it out.
 * The tables must be filled before the layout, because the report reads them by name at that
 * moment. The finished pages stay in the shared Impl, where showing and exporting pick them up.
 * The pointers NFe, Evento and Inutilizacao and the owner's two print indexes also carry state
 * from one step to the next.
 */
#include "printforms/nfe/classe/danfe_dados.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>
#include <vector>

#include "core/text.h"
#include "dfe/common/conversions.h"
#include "dfe/nfe/component.h"
#include "dfe/nfe/events/eventonfe.h"
#include "dfe/nfe/messages/inut.h"
#include "platform/db/dataset.h"
#include "platform/report/engine.h"
#include "printforms/common/rotina/formatos.h"
#include "printforms/common/rotina/modelo.h"
#include "printforms/common/rotina/qrcode.h"
#include "printforms/nfe/classe/danfe_class.h"
#include "printforms/nfe/classe/danfe_fr.h"

namespace orvane::printforms {

using namespace dfe::nfe;
using core::Currency;
using core::DateTime;
using core::Value;
using platform::db::Dataset;
using platform::db::FieldDef;
using platform::db::FieldType;
namespace report = platform::report;
using dfe::TZAZiTipoAmbiente;
using dfe::TZAZiTipoEmissao;

namespace {

// ---------------- the datasets ----------------

// The fields of each dataset, in order: "Name:T60" (text of 60 characters), "F"
// floating point, "I" integer, "B" Boolean, "D" date-time, "X" binary.
struct Definicao {
  // The name the report binds the table under and by which tabela() finds it, ignoring case.
  const char* nome;
  // Entries are separated by blanks, so each literal that continues on another line must end in
  // one. Without it "DSaiEnt:T10" and "TpNF:T1" would join, stoi would read 10 from "10TpNF:T1",
  // and the field TpNF would not exist.
  const char* campos;
};

constexpr const char* kIdentificacao =
    "Id:T44 Versao:F Chave:T60 cUF:T2 cNF:T9 NatOp:T60 IndPag:T1 Mod_:T2 Serie:T3 NNF:T11 DEmi:T19 DSaiEnt:T10 "
    "TpNF:T1 CMunFG:T7 TpImp:T1 TpEmis:T1 CDV:T1 TpAmb:T1 FinNFe:T1 ProcEmi:T1 VerProc:T6 HoraSaida:T10 "
    "MensagemFiscal:T200 URL:T1000 xPed:T20";
constexpr const char* kEmitente =
    "CNPJ:T18 XNome:T60 XFant:T60 XLgr:T60 Nro:T60 XCpl:T60 XBairro:T60 CMun:T7 XMun:T60 UF:T2 CEP:T9 CPais:T4 "
    "XPais:T60 Fone:T17 IE:T15 IM:T15 IEST:T15 CRT:T1 DESCR_CST:T30 DADOS_ENDERECO:T1000";
constexpr const char* kDestinatario =
    "CNPJCPF:T20 XNome:T60 XLgr:T60 Nro:T60 XCpl:T60 XBairro:T60 CMun:T7 XMun:T60 UF:T2 CEP:T9 CPais:T4 XPais:T60 "
    "Fone:T17 IE:T18 Consumidor:T400";
// The amounts are text because the loader stores them already formatted; only QCom, VUnCom, QTrib
// and vUnTrib stay numbers that a template can still format.
constexpr const char* kDadosProdutos =
    "CProd:T60 cEAN:T60 XProd:T120 infAdProd:T1000 NCM:T9 EXTIPI:T8 genero:T8 CFOP:T4 UCom:T6 QCom:F VUnCom:F "
    "VProd:T18 cEANTrib:T60 UTrib:T6 QTrib:F vUnTrib:F vFrete:T18 vOutro:T18 vSeg:T18 vDesc:T18 ORIGEM:T1 CST:T3 "
    "vBC:T18 pICMS:T18 vICMS:T18 vIPI:T18 pIPI:T18 vIPIDevol:T18 VTotTrib:T18 ChaveNFe:T50 vISSQN:T18 "
    "vBcISSQN:T18 vBcST:T18 pMVAST:T18 pICMSST:T18 vICMSST:T18 DescricaoProduto:T10000 Unidade:T14 "
    "Quantidade:T50 ValorUnitario:T50 ValorLiquido:T18 ValorAcrescimos:T18 ValorDescontos:T18 xPed:T15 "
    "nItemPed:T6";
// Switches travel as text, "1" and "0" or "S" and "N" depending on the column, so a template has
// to compare with the right pair. The logo is binary and is not cut to a length.
constexpr const char* kParametros =
    "poscanhoto:T1 ResumoCanhoto:T200 Mensagem0:T60 Imagem:T256 Sistema:T300 Usuario:T60 Site:T60 Email:T60 "
    "Desconto:T60 TotalLiquido:T60 ChaveAcesso_Descricao:T90 Contingencia_ID:T36 Contingencia_Descricao:T60 "
    "Contingencia_Valor:T60 LinhasPorPagina:I LogoExpandido:T1 DESCR_CST:T30 ConsultaAutenticidade:T300 "
    "sDisplayFormat:T25 iFormato:I Casas_qCom:I Casas_vUnCom:I Mask_qCom:T30 Mask_vUnCom:T30 LogoCarregado:X "
    "QrCodeCarregado:X QrCodeLateral:T1 ImprimeEm1Linha:T1 ImprimeEmDuasLinhas:T1 DescricaoViaEstabelec:T30 "
    "QtdeItens:I ExpandirDadosAdicionaisAuto:T1 ImprimeDescAcrescItem:I nProt:T30 dhRecbto:D "
    "poscanhotolayout:T1 ExibeICMSDesoneradoComoDesconto:B";
constexpr const char* kDuplicatas = "NDup:T60 DVenc:T10 VDup:F ChaveNFe:T50";
constexpr const char* kCalculoImposto =
    "VBC:F VICMS:F VBCST:F VST:F VProd:F VFrete:F VSeg:F VDesc:F vICMSDeson:F VII:F VIPI:F VPIS:F VCOFINS:F "
    "VOutro:F VNF:F VFCP:F VFCPST:F VFCPSTRet:F VIPIDevol:F VTotTrib:F VTribPerc:F VTribFonte:T100 ValorApagar:F "
    "vTroco:F vTotPago:F VICMSUFRemet:F VICMSUFDest:F VFCPUFDest:F";
constexpr const char* kTransportador = "ModFrete:T20 CNPJCPF:T18 XNome:T60 IE:T15 XEnder:T60 XMun:T60 UF:T2";
constexpr const char* kVeiculo = "PLACA:T8 UF:T2 RNTC:T20";
constexpr const char* kVolumes = "QVol:F Esp:T60 Marca:T60 NVol:T60 PesoL:F PesoB:F";
constexpr const char* kISSQN = "vSERV:F vBC:F vISS:F vDescIncond:F vISSRet:F";
constexpr const char* kFatura = "iForma:I Pagamento:T20 nFat:T60 vOrig:F vDesc:F vLiq:F";
constexpr const char* kLocal =
    "CNPJ:T18 XLgr:T60 Nro:T60 XCpl:T60 XBairro:T60 CMun:T7 XMun:T60 UF:T2 XNome:T60 CEP:T9 CPais:T4 XPais:T60 "
    "Fone:T17 IE:T15";
constexpr const char* kInformacoesAdicionais = "OBS:T6900 LinhasOBS:I MensagemSEFAZ:T200";
constexpr const char* kPagamento = "tPag:T50 vPag:F vTroco:F CNPJ:T50 tBand:T50 cAut:T20";
// The three free texts at the end are binary fields, so they escape the length cut that text
// fields get.
constexpr const char* kEventos =
    "DescricaoTipoEvento:T150 Modelo:T2 Serie:T3 Numero:T9 MesAno:T5 Barras:T44 ChaveAcesso:T60 cOrgao:I "
    "tpAmb:T100 dhEvento:D TipoEvento:T6 DescEvento:T100 nSeqEvento:I versaoEvento:T10 cStat:I xMotivo:T100 "
    "nProt:T20 dhRegEvento:D xJust:X xCondUso:X xCorrecao:X";
constexpr const char* kInutilizacao =
    "ID:T44 CNPJ:T20 nProt:T20 Modelo:I Serie:I Ano:I nNFIni:I nNFFin:I xJust:T50 versao:T20 TpAmb:T32 "
    "verAplic:T20 cStat:I xMotivo:T50 cUF:T2 dhRecbto:D";

// The order in which the report receives the datasets.
constexpr Definicao kDatasets[] = {
    {"Identificacao", kIdentificacao}, {"Emitente", kEmitente},
    {"Destinatario", kDestinatario},   {"DadosProdutos", kDadosProdutos},
    {"CalculoImposto", kCalculoImposto}, {"Transportador", kTransportador},
    {"Veiculo", kVeiculo},             {"Volumes", kVolumes},
    {"Eventos", kEventos},             {"ISSQN", kISSQN},
    {"Fatura", kFatura},               {"LocalRetirada", kLocal},
    {"LocalEntrega", kLocal},          {"InformacoesAdicionais", kInformacoesAdicionais},
    {"Pagamento", kPagamento},         {"Parametros", kParametros},
    {"Duplicatas", kDuplicatas},       {"Inutilizacao", kInutilizacao},
};
// Also the size of Impl::tabelas: entry k of kDatasets describes tabelas[k], and the code relies
// on the two running in parallel.
constexpr int kQtdDatasets = static_cast<int>(std::size(kDatasets));

// Parses a field list into definitions in the order written, which is the order in which Linha
// later hands over its values.
std::vector<FieldDef> campos(const char* spec) {
  std::vector<FieldDef> out;
  for (const std::string& c : core::split(spec, ' ')) {
    // Two blanks in a row give an empty piece, which is not a field.
    if (c.empty()) continue;
    const std::size_t p = c.find(':');
    const std::string nome = c.substr(0, p);
    const char t = c[p + 1];
    switch (t) {
      // The size follows the letter: "Chave:T60" gives the name "Chave" and size 60. A T without
      // digits makes stoi throw.
      case 'T': out.push_back(FieldDef::text(nome, std::stoi(c.substr(p + 2)))); break;
      case 'F': out.push_back(FieldDef::of(nome, FieldType::Double)); break;
      case 'I': out.push_back(FieldDef::of(nome, FieldType::Integer)); break;
      case 'B': out.push_back(FieldDef::of(nome, FieldType::Boolean)); break;
      case 'D': out.push_back(FieldDef::of(nome, FieldType::Timestamp)); break;
      // Reached by "X" and by any letter not listed above.
      default: out.push_back(FieldDef::of(nome, FieldType::Blob)); break;
    }
  }
  return out;
}

// One row being filled: values in field order, texts cut to their field's size.
class Linha {
 public:
  // The row starts with one default Value per field, so a column nobody sets is appended as that
  // default. The table must already have its fields, since the row's length is fixed here.
  explicit Linha(Dataset& ds) : ds_(ds), v_(static_cast<std::size_t>(ds.fieldCount())) {}
  // Setting a column twice keeps the last text; carregaParametros uses this to put blanks first
  // and the document's values over them.
  Linha& t(std::string_view campo, std::string_view texto) {
    const int i = indice(campo);
    v_[i] = CortarTexto(texto, ds_.fieldDef(i).size);
    return *this;
  }
  Linha& f(std::string_view campo, double valor) {
    v_[indice(campo)] = valor;
    return *this;
  }
  Linha& f(std::string_view campo, Currency valor) { return f(campo, valor.toDouble()); }
  Linha& i(std::string_view campo, int valor) {
    v_[indice(campo)] = static_cast<std::int32_t>(valor);
    return *this;
  }
  Linha& b(std::string_view campo, bool valor) {
    v_[indice(campo)] = valor;
    return *this;
  }
  // An empty date leaves the column as it was instead of storing a date that would print.
  Linha& d(std::string_view campo, DateTime valor) {
    if (!valor.isEmpty()) v_[indice(campo)] = valor;
    return *this;
  }
  Linha& x(std::string_view campo, std::string bytes) {
    v_[indice(campo)] = core::Blob{std::move(bytes)};
    return *this;
  }
  // Nothing reaches the table before this call. The values are not cleared afterwards, which is
  // why the loaders build a new Linha for each row.
  void post() { ds_.appendValues(v_); }

 private:
  // Turns a field name missing from the definition into an exception at the first load, where
  // ignoring it would print a blank column. A new column therefore needs its entry in the field
  // list as well as its setter call.
  int indice(std::string_view campo) const {
    const int i = ds_.fieldIndex(campo);
    if (i < 0) throw std::logic_error("campo sem definição no dataset " + ds_.name + ": " + std::string(campo));
    return i;
  }
  Dataset& ds_;
  std::vector<Value> v_;
};

std::string valor(Currency c) { return FormatarValor(c); }
std::string numero(long long n) { return std::to_string(n); }
std::string aparado(const std::string& s) { return core::trimControl(s); }

constexpr const char* kCRLF = "\r\n";

// Anything that is not production gets the "no fiscal value" text.
std::string textoAmbiente(TZAZiTipoAmbiente a) {
  return a == TZAZiTipoAmbiente::taProducao ? "PRODUÇÃO" : "HOMOLOGAÇÃO - SEM VALOR FISCAL";
}


// Reads with an upper limit, so an oversized picture is not taken into memory whole.
std::string lerLogo(const std::filesystem::path& p) {
  return report::readFileBounded(p, report::kMaxPictureBytes, "Arquivo de imagem do DANFE");
}

}  // namespace

// ---------------- the module ----------------

struct TZAZiNFeFRClass::Impl {
  // Parallel to kDatasets by index; never reorder one without the other.
  Dataset tabelas[kQtdDatasets];
  // The templates read so far, by their text and margins: parsed once.
  struct Modelo {
    // Origin, the four margins and the full text of the template, so a change in any of them is
    // another entry.
    std::string chave;
    report::Template t;
  };
  // In order of insertion, at most eight; carregarModelo drops the first when it is full.
  std::vector<Modelo> modelos;
  report::Template atual;
  bool temModelo = false;
  // The result of the last preparation, null before the first one. Other methods hand out the raw
  // pointer, so a new preparation invalidates what callers still hold.
  std::unique_ptr<report::Document> paginas;
  report::PrintOptions impressao;
  report::FunctionSet funcoes;
  // "S" when an event is printed together with its document, otherwise empty; the template reads
  // it as PossuiNFe.
  std::string variavelPossuiNFe;
  // Borrowed from the component and used only to name the voiding PDF, so the component must still
  // exist by then.
  const TinutNFe* pedidoInutilizacao = nullptr;

  Dataset& tabela(std::string_view nome) {
    for (int k = 0; k < kQtdDatasets; ++k)
      if (core::equalsIgnoreCase(kDatasets[k].nome, nome)) return tabelas[k];
    throw std::logic_error("dataset desconhecido: " + std::string(nome));
  }
  // Closes the table and defines it again, empty and open.
  Dataset& recriar(std::string_view nome) {
    // Closing, redefining and opening is how a loader gets rid of the previous document's rows.
    // Loaders call this before testing any option, so a section that is switched off ends up empty
    // rather than stale.
    Dataset& ds = tabela(nome);
    ds.close();
    // Finds the index back from the address, since tabela() returns only the reference.
    for (int k = 0; k < kQtdDatasets; ++k)
      if (&tabelas[k] == &ds) ds.defineFields(campos(kDatasets[k].campos));
    ds.open();
    return ds;
  }
};

namespace {

// The functions our templates call: the number mask of the amounts.
void registrarFuncoes(report::FunctionSet& f) {
  // Called from templates as mask first, value second. The value is taken by its stored type;
  // blank text, a null and types not listed here are formatted as 0.
  f.add("FormatFloat", [](const std::vector<Value>& a) -> Value {
    if (a.size() != 2) throw std::invalid_argument("FormatFloat recebe a máscara e o valor");
    const std::string mask = core::displayText(a[0]);
    double v = 0;
    if (const auto* d = std::get_if<double>(&a[1])) v = *d;
    else if (const auto* c = std::get_if<Currency>(&a[1])) v = c->toDouble();
    else if (const auto* i = std::get_if<std::int32_t>(&a[1])) v = *i;
    else if (const auto* l = std::get_if<std::int64_t>(&a[1])) v = static_cast<double>(*l);
    else if (const auto* s = std::get_if<std::string>(&a[1]); s && !core::trimBlanks(*s).empty()) v = core::parseDouble(*s);
    return FormatarValorMascara(mask, v);
  });
}

}  // namespace

// The owner is kept as a raw pointer and read at every load, so it has to outlive this object. A
// null owner is refused before anything is allocated.
TZAZiNFeFRClass::TZAZiNFeFRClass(DanfeTextBase* AOwner) : owner_(AOwner) {
  if (!AOwner) throw EZAZiNFeException("AOwner deve ser do tipo TZAZiDFeDANFeReport");
  impl_ = std::make_unique<Impl>();
  for (int k = 0; k < kQtdDatasets; ++k) {
    Dataset& ds = impl_->tabelas[k];
    ds.name = kDatasets[k].nome;
    // The event and voiding tables receive their fields when they are filled.
    if (std::string_view(ds.name) != "Eventos" && std::string_view(ds.name) != "Inutilizacao")
      ds.defineFields(campos(kDatasets[k].campos));
    // Eventos and Inutilizacao are opened too, still without fields, because preparar binds the
    // whole list of tables whatever is being printed.
    ds.open();
  }
  registrarFuncoes(impl_->funcoes);
}

// Defined here and not in the header because destroying the unique_ptr needs the complete Impl.
TZAZiNFeFRClass::~TZAZiNFeFRClass() = default;

Dataset& TZAZiNFeFRClass::Tabela(std::string_view nome) { return impl_->tabela(nome); }

void TZAZiNFeFRClass::SetDataSetsToFrxReport() {
  // Every table is bound by name when a report is made (see preparar); nothing to
  // keep between preparations.
}

// Owned by this object and null until a preparation has succeeded; the next preparation replaces
// the document.
const report::Document* TZAZiNFeFRClass::Paginas() const { return impl_->paginas.get(); }

// ---------------- loaders ----------------

namespace {

using Impl = TZAZiNFeFRClass::Impl;

// Resolves the owner's concrete kind once per load. The pointer that does not match is null, so
// loaders test danfe or danfce before reading options that exist in only one of the classes.
struct Dono {
  DanfeTextBase& base;
  TZAZiNFeDANFEClass* danfe;
  TZAZiNFeDANFCEClass* danfce;
  explicit Dono(DanfeTextBase& b)
      : base(b), danfe(dynamic_cast<TZAZiNFeDANFEClass*>(&b)), danfce(dynamic_cast<TZAZiNFeDANFCEClass*>(&b)) {}
  // An owner of neither kind gets the formatted number.
  bool formatarNumero() const {
    if (danfe) return danfe->FormatarNumeroDocumento;
    if (danfce) return danfce->FormatarNumeroDocumento;
    return true;
  }
};

// Pending contingency comes first, then the homologation notice. The homologation part begins with
// two line breaks, so the result is trimmed in case it stands alone.
std::string mensagemFiscalNFCe(const TNFe& n) {
  std::string m;
  if (n.Ide.tpEmis != TZAZiTipoEmissao::teNormal && aparado(n.procNFe.nProt).empty())
    m = std::string("EMITIDA EM CONTINGÊNCIA") + kCRLF + "Pendente de autorização";
  if (n.Ide.tpAmb == TZAZiTipoAmbiente::taHomologacao)
    m += std::string(kCRLF) + kCRLF + "EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL";
  return aparado(m);
}

void carregaIdentificacao(Impl& m, Dono& d, const TNFe& n) {
  Linha l(m.recriar("Identificacao"));
  const TIde& ide = n.Ide;
  // Model 65 is the NFC-e, 55 the NF-e.
  const bool nfce = ide.modelo == 65;
  l.t("Id", SomenteNumeros(n.infNFe.ID)).f("Versao", n.infNFe.Versao).t("Chave", FormatarChaveAcesso(n.infNFe.ID));
  l.t("cUF", numero(ide.cUF)).t("cNF", numero(ide.cNF)).t("NatOp", ide.natOp).t("IndPag", IndpagToStr(ide.indPag));
  l.t("Mod_", numero(ide.modelo)).t("Serie", numero(ide.serie));
  l.t("NNF", d.formatarNumero() ? FormatarNumeroDocumento(ide.nNF) : numero(ide.nNF));
  // The consumer receipt shows the time of issue as well; the NF-e shows the date, and its time of
  // exit goes to HoraSaida.
  l.t("DEmi", nfce ? FormatarDataHora(ide.dEmi) : FormatarData(ide.dEmi));
  l.t("DSaiEnt", FormatarData(ide.dSaiEnt));
  l.t("TpNF", dfe::tpNFToStr(ide.tpNF)).t("CMunFG", numero(ide.cMunFG)).t("TpImp", dfe::tpImpToStr(ide.tpImp));
  l.t("TpEmis", dfe::tpEmisToStr(ide.tpEmis)).t("CDV", numero(ide.cDV)).t("TpAmb", dfe::tpAmbToStr(ide.tpAmb));
  l.t("FinNFe", finNFeToStr(ide.finNFe)).t("ProcEmi", dfe::procEmiToStr(ide.procEmi)).t("VerProc", ide.verProc);
  std::string hora;
  bool ok = false;
  const TpcnVersaoDF versao = DblToVersaoDF(ok, n.infNFe.Versao);
  // Layout 2.00 has a separate exit time field. Later layouts, and a version that is not
  // recognised, take the time from dSaiEnt itself, where midnight means that no time was given:
  // 14:30 is printed, 00:00 leaves HoraSaida blank.
  if (ok && versao == TpcnVersaoDF::ve200) {
    if (!ide.hSaiEnt.isEmpty()) hora = FormatarHora(ide.hSaiEnt);
  } else if (!ide.dSaiEnt.isEmpty() && ide.dSaiEnt.msOfDay() != 0) {
    hora = FormatarHora(ide.dSaiEnt);
  }
  l.t("HoraSaida", hora);
  if (nfce) {
    l.t("MensagemFiscal", mensagemFiscalNFCe(n));
    // The address inside the document wins; the component is asked only when it is blank, and only
    // if one is assigned.
    std::string url = aparado(n.infNFeSupl.urlChave);
    if (url.empty() && d.base.ZAZiNFe()) {
      try {
        url = d.base.ZAZiNFe()->GetURLConsultaNFCe(ide.cUF, ide.tpAmb, n.infNFe.Versao);
      } catch (const std::exception&) {
        url.clear();  // a state without a consultation address prints none
      }
    }
    l.t("URL", url);
  } else {
    l.t("xPed", n.compra.xPed);
  }
  l.post();
}

// Builds one block such as "Rua A, 10, Sala 2 - Centro - Santos - SP - CEP: ..." with the phone on
// the next line. The complement, site and e-mail appear only when filled, so no empty separator or
// line is left for them.
std::string dadosEndereco(const DanfeTextBase& dono, const TenderEmit& e) {
  std::string s = aparado(e.xLgr) + ", " + aparado(e.nro);
  if (!aparado(e.xCpl).empty()) s += ", " + aparado(e.xCpl);
  s += " - " + aparado(e.xBairro) + " - " + aparado(e.xMun) + " - " + aparado(e.UF) + " - CEP: " + FormatarCEP(e.CEP);
  s += std::string(kCRLF) + " Fone: " + FormatarFone(e.fone);
  if (!aparado(dono.Site).empty()) s += kCRLF + dono.Site;
  if (!aparado(dono.Email).empty()) s += kCRLF + dono.Email;
  return s;
}

void carregaEmitente(Impl& m, Dono& d, const TNFe& n) {
  Linha l(m.recriar("Emitente"));
  const TEmit& e = n.Emit;
  const TenderEmit& a = e.EnderEmit;
  l.t("CNPJ", FormatarCNPJouCPF(e.CNPJCPF)).t("XNome", d.base.ManterNomeImpresso(e.xNome, e.xFant)).t("XFant", e.xFant);
  l.t("XLgr", a.xLgr).t("Nro", a.nro).t("XCpl", a.xCpl).t("XBairro", a.xBairro).t("CMun", numero(a.cMun));
  l.t("XMun", NormalizarMunicipio(a.xMun)).t("UF", a.UF).t("CEP", FormatarCEP(a.CEP)).t("CPais", numero(a.cPais));
  l.t("XPais", a.xPais).t("Fone", FormatarFone(a.fone)).t("IE", e.IE).t("IM", e.IM).t("IEST", e.IEST);
  l.t("CRT", CRTToStr(e.CRT));
  // Issuers under the Simples regimes classify items by CSOSN, so the column heading has to name
  // both codes.
  const bool simples = e.CRT == TpcnCRT::crtSimplesNacional || e.CRT == TpcnCRT::crtMEI;
  l.t("DESCR_CST", simples ? "CSOSN / CST" : "CST");
  l.t("DADOS_ENDERECO", dadosEndereco(d.base, a));
  l.post();
}

std::string consumidor(const TNFe& n) {
  const TDest& dest = n.Dest;
  std::string s;
  // A foreign identification decides the wording before the tax number is looked at, so a foreign
  // buyer is not reported as unidentified.
  if (!aparado(dest.idEstrangeiro).empty()) {
    s = "ESTRANGEIRO: " + aparado(dest.CNPJCPF) + " " + aparado(dest.xNome);
  } else if (aparado(dest.CNPJCPF).empty()) {
    s = "CONSUMIDOR NÃO IDENTIFICADO";
  } else {
    // Eleven digits make a CPF, any other length is announced as a CNPJ. Punctuation is removed
    // before counting.
    s = (SomenteNumeros(dest.CNPJCPF).size() == 11 || aparado(dest.CNPJCPF).size() == 11 ? "CONSUMIDOR CPF: "
                                                                                         : "CONSUMIDOR CNPJ: ") +
        aparado(FormatarCNPJouCPF(dest.CNPJCPF)) + " " + aparado(dest.xNome);
  }
  const TEnderDest& a = dest.EnderDest;
  // Each address line depends on its own leading field: no street drops the number too, and no
  // city drops district and state. A blank field therefore never leaves an empty line.
  if (!aparado(a.xLgr).empty()) s += kCRLF + aparado(a.xLgr) + ", " + aparado(a.nro);
  if (!aparado(a.xCpl).empty()) s += kCRLF + aparado(a.xCpl);
  if (!aparado(a.xMun).empty()) s += kCRLF + aparado(a.xBairro) + " - " + aparado(a.xMun) + "/" + aparado(a.UF);
  return s;
}

void carregaDestinatario(Impl& m, Dono&, const TNFe& n) {
  Linha l(m.recriar("Destinatario"));
  const TDest& dest = n.Dest;
  const TEnderDest& a = dest.EnderDest;
  // A foreign identification takes the place of the formatted CNPJ or CPF.
  l.t("CNPJCPF", !aparado(dest.idEstrangeiro).empty() ? dest.idEstrangeiro : FormatarCNPJouCPF(dest.CNPJCPF));
  l.t("XNome", dest.xNome).t("XLgr", a.xLgr).t("Nro", a.nro).t("XCpl", a.xCpl).t("XBairro", a.xBairro);
  l.t("CMun", numero(a.cMun)).t("XMun", NormalizarMunicipio(a.xMun)).t("UF", a.UF).t("CEP", FormatarCEP(a.CEP));
  l.t("CPais", numero(a.cPais)).t("XPais", a.xPais).t("Fone", FormatarFone(a.fone)).t("IE", dest.IE);
  if (n.Ide.modelo == 65) l.t("Consumidor", consumidor(n));
  l.post();
}

void carregaDadosProdutos(Impl& m, Dono& d, const TNFe& n) {
  Dataset& ds = m.recriar("DadosProdutos");
  // The table was emptied above, so a receipt without items prints none, not those of the last
  // document.
  if (d.danfce && !d.danfce->ImprimeItens) return;
  DanfeTextBase& o = d.base;
  const std::string marcador = o.CaractereQuebraDeLinha();
  for (std::size_t k = 0; k < n.Det.Count(); ++k) {
    // The text methods of the owner count items from 0, like Det.
    const int item = static_cast<int>(k);
    const TDetCollectionItem& det = n.Det[k];
    const TProd& p = det.Prod;
    const TICMS& icms = det.Imposto.ICMS;
    // A new row for each item, so that a column left unset cannot inherit the value of the item
    // before.
    Linha l(ds);
    l.t("CProd", o.ManterCodigo(p.cEAN, p.cProd)).t("cEAN", p.cEAN);
    l.t("XProd", core::replaceAll(p.xProd, marcador, kCRLF)).t("infAdProd", o.ManterinfAdProd(n, item));
    l.t("NCM", p.NCM).t("EXTIPI", p.EXTIPI).t("genero", "").t("CFOP", p.CFOP).t("UCom", p.uCom);
    l.f("QCom", p.qCom).f("VUnCom", p.vUnCom).t("VProd", o.ManterVprod(p.vDesc, p.vProd));
    l.t("cEANTrib", p.cEANTrib).t("UTrib", p.uTrib).f("QTrib", p.qTrib).f("vUnTrib", p.vUnTrib);
    l.t("vFrete", valor(p.vFrete)).t("vOutro", valor(p.vOutro)).t("vSeg", valor(p.vSeg));
    l.t("vDesc", d.danfe ? FormatarValor(d.danfe->ManterVDesc(p.qCom.toDouble(), p.vUnCom, p.vDesc)) : valor(p.vDesc));
    l.t("ORIGEM", dfe::origToStr(icms.orig)).t("CST", o.ManterCst(n.Emit.CRT, icms.CSOSN, icms.CST));
    l.t("vBC", valor(icms.vBC)).t("pICMS", valor(icms.pICMS)).t("vICMS", valor(icms.vICMS));
    l.t("vIPI", valor(det.Imposto.IPI.vIPI)).t("pIPI", valor(det.Imposto.IPI.pIPI)).t("vIPIDevol", valor(det.vIPIDevol));
    l.t("VTotTrib", o.ManterdvTotTrib(det.Imposto.vTotTrib)).t("ChaveNFe", n.infNFe.ID);
    l.t("vISSQN", valor(det.Imposto.ISSQN.vISSQN)).t("vBcISSQN", valor(det.Imposto.ISSQN.vBC));
    l.t("vBcST", valor(icms.vBCST)).t("pMVAST", valor(icms.pMVAST)).t("pICMSST", valor(icms.pICMSST));
    l.t("vICMSST", valor(icms.vICMSST)).t("DescricaoProduto", o.ManterXProd(n, item));
    std::string unidade, quantidade, unitario;
    // True also for an owner that is not a DANFE, and the branches below depend on that when they
    // dereference d.danfe. With both units requested, "UN" and "UN" print once, while "CX" and
    // "UN" go to the last branch, which prints both.
    const bool comercial = !d.danfe || d.danfe->ImprimeValor == TImprimirUnidQtdeValor::iuComercial ||
                           (d.danfe->ImprimeValor == TImprimirUnidQtdeValor::iuComercialETributavel &&
                            aparado(p.uCom) == aparado(p.uTrib));
    if (comercial) {
      unidade = p.uCom;
      quantidade = o.FormatarQuantidade(p.qCom.toDouble(), true);
      unitario = o.FormatarValorUnitario(p.vUnCom);
    } else if (d.danfe->ImprimeValor == TImprimirUnidQtdeValor::iuTributavel) {
      unidade = p.uTrib;
      quantidade = o.FormatarQuantidade(p.qTrib.toDouble(), true);
      unitario = o.FormatarValorUnitario(p.vUnTrib);
    } else {
      unidade = o.ManterUnidades(p.uCom, p.uTrib);
      quantidade = o.ManterQuantidades(p.qCom.toDouble(), p.qTrib.toDouble());
      unitario = o.ManterValoresUnitarios(p.vUnCom, p.vUnTrib);
    }
    l.t("Unidade", unidade).t("Quantidade", quantidade).t("ValorUnitario", unitario);
    l.t("ValorLiquido", valor(o.CalcularValorLiquidoItem(n, item)));
    // Everything that raises the item's price: other costs 2.00, freight 10.00 and insurance 1.50
    // give 13.50.
    l.t("ValorAcrescimos", valor(p.vOutro + p.vFrete + p.vSeg));
    l.t("ValorDescontos", valor(o.CalcularValorDescontoItem(n, item)));
    l.t("xPed", p.xPed).t("nItemPed", p.nItemPed);
    l.post();
  }
}

// Used to word the protocol heading; the set of statuses that puts the cancelled mark on the page
// is tested separately in carregaParametros.
bool cancelada(int s) { return s == 101 || s == 151 || s == 155; }
bool denegada(int s) { return s == 110 || s == 301 || s == 302 || s == 303; }

// Number and receipt time separated by a blank; without a receipt time only the number is left.
std::string protocoloComData(const TNFe& n) {
  std::string s = n.procNFe.nProt;
  if (!n.procNFe.dhRecbto.isEmpty()) s += " " + FormatarDataHora(n.procNFe.dhRecbto);
  return s;
}

// The fields of Parametros that do not depend on a document.
void parametrosDoDono(Linha& l, Dono& d) {
  DanfeTextBase& o = d.base;
  // Sets these to empty text first, so they are defined even when no document follows;
  // carregaParametros overwrites them in the same row.
  l.t("poscanhoto", "").t("poscanhotolayout", "").t("ResumoCanhoto", "").t("Mensagem0", "").t("Contingencia_ID", "");
  l.t("ConsultaAutenticidade", std::string("Consulta de autenticidade no portal nacional da NF-e") + kCRLF +
                                   "www.nfe.fazenda.gov.br/portal ou no site da Sefaz autorizadora");
  l.b("ExibeICMSDesoneradoComoDesconto", o.ExibeICMSDesoneradoComoDesconto);
  if (d.danfe) {
    // Sent as the ordinal written as text, which ties the template to the order of the enum.
    l.t("poscanhoto", numero(static_cast<int>(d.danfe->PosCanhoto)));
    l.t("poscanhotolayout", numero(static_cast<int>(d.danfe->PosCanhotoLayout)));
  } else if (d.danfce) {
    l.t("DescricaoViaEstabelec", d.danfce->ViaConsumidor ? "Via Consumidor" : "Via Estabelecimento");
  }
  // This column also tells preparar whether there is a logo at all: the logo's band is hidden
  // while it is empty.
  if (!o.Logo.empty()) l.t("Imagem", o.Logo);
  l.t("Sistema", aparado(o.Sistema).empty() ? std::string() : o.Sistema);
  l.t("Usuario", aparado(o.Usuario).empty() ? std::string() : " - " + o.Usuario);
  l.t("Site", o.Site).t("Email", o.Email);
  l.t("Desconto", d.danfe && d.danfe->ImprimeDescPorPercentual ? "%" : "VALOR");
  l.t("TotalLiquido", o.ImprimeTotalLiquido ? "LÍQUIDO" : "TOTAL");
  l.i("LinhasPorPagina", 0).t("LogoExpandido", o.ExpandeLogoMarca ? "1" : "0");
  l.t("sDisplayFormat", ",0.%.*d");
  l.i("iFormato", static_cast<int>(o.CasasDecimais.Formato));
  l.i("Casas_qCom", o.CasasDecimais.qCom).i("Casas_vUnCom", o.CasasDecimais.vUnCom);
  l.t("Mask_qCom", o.CasasDecimais.MaskqCom).t("Mask_vUnCom", o.CasasDecimais.MaskvUnCom);
  if (d.danfce) {
    l.t("QrCodeLateral", d.danfce->ImprimeQRCodeLateral ? "S" : "N");
    l.t("ImprimeEm1Linha", d.danfce->ImprimeEmUmaLinha() ? "S" : "N");
    l.t("ImprimeEmDuasLinhas", d.danfce->ImprimeEmDuasLinhas() ? "S" : "N");
    // One column with two meanings: 0 or 1 for the NFC-e, the ordinal of the chosen mode for the
    // NF-e.
    l.i("ImprimeDescAcrescItem", d.danfce->ImprimeDescAcrescItem ? 1 : 0);
  } else if (d.danfe) {
    l.i("ImprimeDescAcrescItem", static_cast<int>(d.danfe->ImprimeDescAcrescItem));
  }
  l.t("ExpandirDadosAdicionaisAuto", d.danfe && d.danfe->ExpandirDadosAdicionaisAuto ? "S" : "N");
  if (!o.Logo.empty()) {
    std::error_code ec;
    const std::filesystem::path logo = o.Logo;
    // Logo may be a path or the picture's own bytes. A short text that names a regular file is
    // read from disk; anything else is stored as it is. The length is tested first so that picture
    // data is not looked up on disk, and the error code keeps a failed lookup from throwing.
    l.x("LogoCarregado", o.Logo.size() < 4096 && std::filesystem::is_regular_file(logo, ec) ? lerLogo(logo) : o.Logo);
  }
}

// Accepts no document, as when a voiding is printed: the row then carries the owner's settings and
// the watermark only. A document without an ID is treated the same way.
void carregaParametros(Impl& m, Dono& d, const TNFe* doc) {
  Linha l(m.recriar("Parametros"));
  parametrosDoDono(l, d);
  DanfeTextBase& o = d.base;
  std::string mensagem;
  if (doc && !aparado(doc->infNFe.ID).empty()) {
    const TNFe& n = *doc;
    const int status = n.procNFe.cStat;
    // The owner's own text wins; otherwise issue date, recipient and total are put together.
    if (d.danfe && d.danfe->ExibeResumoCanhoto) {
      l.t("ResumoCanhoto", !aparado(d.danfe->TextoResumoCanhoto).empty()
                               ? d.danfe->TextoResumoCanhoto
                               : "Emissão: " + FormatarData(n.Ide.dEmi) + "  Dest/Reme: " + n.Dest.xNome +
                                     "  Valor Total: " + valor(n.Total.ICMSTot.vNF));
    }
    // Stacks the notices one per line in the order of the tests below. A homologation document
    // without protocol gets "SEM VALOR FISCAL" and under it "Sem Autorização de Uso da SEFAZ".
    // They all share the 60 characters of Mensagem0.
    auto marca = [&mensagem](const std::string& s) {
      mensagem = aparado(mensagem.empty() ? s : mensagem + kCRLF + s);
    };
    if (n.Ide.tpAmb == TZAZiTipoAmbiente::taHomologacao) marca("SEM VALOR FISCAL");
    // The owner can declare the document cancelled, so a cancellation shows even when the stored
    // status still says authorised.
    if (o.Cancelada || status == 101 || status == 135 || status == 151 || status == 155) marca("NFE CANCELADA");
    if (denegada(status)) marca("NFe DENEGADA pelo Fisco");
    // Either protocol is enough, the owner's or the document's.
    if (aparado(o.Protocolo).empty() && aparado(n.procNFe.nProt).empty()) marca("Sem Autorização de Uso da SEFAZ");
    if (n.Ide.tpImp == dfe::TZAZiTipoImpressao::tiSimplificado) marca("EMISSÃO NORMAL");

    // Decides what the box beside the access key shows: a contingency key, a contingency
    // registration or the protocol. Columns not set in a branch keep the values given by
    // parametrosDoDono.
    switch (n.Ide.tpEmis) {
      case TZAZiTipoEmissao::teContingencia:
      case TZAZiTipoEmissao::teFSDA: {
        std::string chave;
        // The key is calculated by the component; without one it stays empty and so does the box.
        if (o.ZAZiNFe()) chave = o.ZAZiNFe()->GerarChaveContingencia(n);
        l.t("ChaveAcesso_Descricao", "CHAVE DE ACESSO").t("Contingencia_ID", chave);
        l.t("Contingencia_Descricao", "DADOS DA NF-E").t("Contingencia_Valor", FormatarChaveAcesso(chave));
        // Removes the consultation text that parametrosDoDono has already placed in this row.
        l.t("ConsultaAutenticidade", "");
        break;
      }
      case TZAZiTipoEmissao::teDPEC:
        // Once the authorisation has arrived, its protocol replaces the DPEC registration number.
        if (!aparado(n.procNFe.nProt).empty()) {
          l.t("Contingencia_Descricao", "PROTOCOLO DE AUTORIZAÇÃO DE USO").t("Contingencia_Valor", protocoloComData(n));
        } else {
          l.t("Contingencia_Descricao", "NÚMERO DE REGISTRO DPEC");
          if (!aparado(o.Protocolo).empty()) l.t("Contingencia_Valor", o.Protocolo);
        }
        break;
      case TZAZiTipoEmissao::teOffLine:
        l.t("Contingencia_Valor", protocoloComData(n)).t("nProt", n.procNFe.nProt).d("dhRecbto", n.procNFe.dhRecbto);
        break;
      default: {
        l.t("ChaveAcesso_Descricao", "CHAVE DE ACESSO");
        l.t("Contingencia_Descricao", o.Cancelada || cancelada(status) ? "PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO"
                                      : denegada(status)               ? "PROTOCOLO DE DENEGAÇÃO DE USO"
                                                                       : "PROTOCOLO DE AUTORIZAÇÃO DE USO");
        // A protocol given by the owner takes precedence over the one stored in the document.
        const std::string protocolo = aparado(o.Protocolo);
        if (protocolo.empty()) {
          l.t("Contingencia_Valor", aparado(n.procNFe.nProt).empty() ? std::string("NFe sem Autorização de Uso da SEFAZ")
                                                                       : protocoloComData(n));
          l.t("nProt", n.procNFe.nProt).d("dhRecbto", n.procNFe.dhRecbto);
        } else {
          l.t("Contingencia_Valor", o.Protocolo);
          // Splits at the first hyphen: a number, a hyphen and a date give nProt from the left and
          // dhRecbto from the right. Further hyphens inside the date stay on the right side. If
          // that part cannot be read as a date, dhRecbto stays unset; without a hyphen the whole
          // text is the number.
          const std::size_t h = o.Protocolo.find('-');
          if (h != std::string::npos) {
            l.t("nProt", aparado(o.Protocolo.substr(0, h)));
            DateTime dh;
            if (core::parseDateTimeText(aparado(o.Protocolo.substr(h + 1)), dh)) l.d("dhRecbto", dh);
          } else {
            l.t("nProt", protocolo);
          }
        }
        break;
      }
    }
    l.i("QtdeItens", static_cast<int>(n.Det.Count()));
  }
  if (!mensagem.empty()) mensagem += "\n\r";
  // The watermark text exists only in the report component, so other owners add nothing here.
  if (auto* fr = dynamic_cast<TZAZiNFeDANFEFR*>(&o)) mensagem += fr->MarcaDaguaMSG;
  l.t("Mensagem0", mensagem);
  l.post();
}

void carregaCalculoImposto(Impl& m, Dono& d, const TNFe& n) {
  Linha l(m.recriar("CalculoImposto"));
  const TICMSTot& t = n.Total.ICMSTot;
  l.f("VBC", t.vBC).f("VICMS", t.vICMS).f("VBCST", t.vBCST).f("VST", t.vST).f("VProd", t.vProd);
  l.f("VFrete", t.vFrete).f("VSeg", t.vSeg).f("VDesc", t.vDesc).f("vICMSDeson", t.vICMSDeson).f("VII", t.vII);
  l.f("VIPI", t.vIPI).f("VPIS", t.vPIS).f("VCOFINS", t.vCOFINS).f("VOutro", t.vOutro).f("VNF", t.vNF);
  l.f("VFCP", t.vFCP).f("VFCPST", t.vFCPST).f("VFCPSTRet", t.vFCPSTRet).f("VIPIDevol", t.vIPIDevol);
  // The interstate ICMS shares of a sale to a final consumer of another state.
  l.f("VICMSUFRemet", t.vICMSUFRemet).f("VICMSUFDest", t.vICMSUFDest).f("VFCPUFDest", t.vFCPUFDest);
  // Left unset when the tax total is not to be printed in its normal form; an NFC-e gets it in any
  // case. preparar later hides ValorTributos unless this column is above 0.
  if (d.base.ImprimeTributos == dfe::nfe::TZAZiDFeDANFeReport::TpcnTributos::trbNormal || n.Ide.modelo == 65)
    l.f("VTotTrib", t.vTotTrib);
  if (d.danfe) l.f("VTribPerc", d.danfe->ManterVTribPerc(t.vNF.toDouble(), t.vProd.toDouble(), t.vTotTrib.toDouble()));
  if (!aparado(d.base.FonteTributos).empty()) l.t("VTribFonte", "(Fonte: " + d.base.FonteTributos + ")");
  l.f("ValorApagar", t.vNF);
  // The change recorded in the document comes first; the NFC-e component's vTroco fills in only
  // for a zero.
  Currency troco = n.pag.vTroco;
  if (troco.isZero() && d.danfce) troco = d.danfce->vTroco;
  // The amount handed over is worked back from the total: a note of 90.00 with 10.00 of change
  // gives 100.00.
  l.f("vTroco", troco).f("vTotPago", troco + t.vNF);
  l.post();
}

// Carrier and vehicle always get exactly one row, blank if the document has none, while Volumes
// has one row per volume and may be empty.
void carregaTransporte(Impl& m, const TNFe& n) {
  {
    Linha l(m.recriar("Transportador"));
    const TTransporta& t = n.Transp.Transporta;
    bool ok = false;
    const TpcnVersaoDF versao = DblToVersaoDF(ok, n.infNFe.Versao);
    // The wording of the freight modes depends on the layout version; an unrecognised version is
    // described with the terms of 4.00.
    l.t("ModFrete", modFreteToDesStr(n.Transp.modFrete, ok ? versao : TpcnVersaoDF::ve400));
    l.t("CNPJCPF", FormatarCNPJouCPF(t.CNPJCPF)).t("XNome", t.xNome).t("IE", t.IE).t("XEnder", t.xEnder);
    l.t("XMun", NormalizarMunicipio(t.xMun)).t("UF", t.UF);
    l.post();
  }
  {
    Linha l(m.recriar("Veiculo"));
    const TveicTransp& v = n.Transp.veicTransp;
    l.t("PLACA", v.placa).t("UF", v.UF).t("RNTC", v.RNTC);
    l.post();
  }
  Dataset& vol = m.recriar("Volumes");
  for (std::size_t k = 0; k < n.Transp.Vol.Count(); ++k) {
    const TVolCollectionItem& v = n.Transp.Vol[k];
    Linha l(vol);
    l.f("QVol", static_cast<double>(v.qVol)).t("Esp", v.esp).t("Marca", v.marca).t("NVol", v.nVol);
    l.f("PesoL", v.pesoL).f("PesoB", v.pesoB);
    l.post();
  }
}

void carregaDuplicatas(Impl& m, Dono& d, const TNFe& n) {
  Dataset& ds = m.recriar("Duplicatas");
  // Returns after the table was emptied, so instalments of an earlier document do not reappear.
  if (!d.danfe || !d.danfe->ExibeCampoDuplicata) return;
  for (std::size_t k = 0; k < n.Cobr.Dup.Count(); ++k) {
    const TDupCollectionItem& dup = n.Cobr.Dup[k];
    Linha l(ds);
    l.t("NDup", dup.nDup).t("DVenc", FormatarData(dup.dVenc)).f("VDup", dup.vDup).t("ChaveNFe", n.infNFe.ID);
    l.post();
  }
}

// One row even when all the totals are zero.
void carregaISSQN(Impl& m, const TNFe& n) {
  Linha l(m.recriar("ISSQN"));
  const TISSQNtot& t = n.Total.ISSQNtot;
  l.f("vSERV", t.vServ).f("vBC", t.vBC).f("vISS", t.vISS).f("vDescIncond", t.vDescIncond).f("vISSRet", t.vISSRet);
  l.post();
}

// Serves the pick-up and the delivery place, whose tables share one field list. The street
// decides: if it is blank the table stays without rows, even if other fields are filled.
void carregaLocal(Impl& m, std::string_view nome, const TRetirada& r) {
  Dataset& ds = m.recriar(nome);
  if (aparado(r.xLgr).empty()) return;
  Linha l(ds);
  l.t("CNPJ", FormatarCNPJouCPF(r.CNPJCPF)).t("XLgr", r.xLgr).t("Nro", r.nro).t("XCpl", r.xCpl).t("XBairro", r.xBairro);
  l.t("CMun", numero(r.cMun)).t("XMun", NormalizarMunicipio(r.xMun)).t("UF", r.UF).t("XNome", r.xNome);
  l.t("CEP", FormatarCEP(r.CEP)).t("XPais", r.xPais).t("Fone", FormatarFone(r.fone)).t("IE", r.IE);
  l.post();
}

void carregaFatura(Impl& m, Dono& d, const TNFe& n) {
  Dataset& ds = m.recriar("Fatura");
  if (!d.danfe || !d.danfe->ExibeCampoFatura) return;
  // The small tolerance keeps a version that arrives a hair below 4.0 from being taken for an
  // older layout.
  const bool v400 = n.infNFe.Versao >= 4.0 - 1e-9;
  const TFat& f = n.Cobr.Fat;
  const bool semFatura = aparado(f.nFat).empty();
  // Without an invoice number, layout 4.00 prints nothing, and neither does an older one whose
  // payment form is "others". An older document paid in cash still gets a row with "PAGAMENTO À
  // VISTA".
  if (semFatura && (v400 || n.Ide.indPag == TpcnIndicadorPagamento::ipOutras)) return;
  Linha l(ds);
  l.i("iForma", static_cast<int>(n.Ide.indPag));
  std::string pagamento;
  if (v400) pagamento = "DADOS DA FATURA";
  else if (n.Ide.indPag == TpcnIndicadorPagamento::ipVista) pagamento = "PAGAMENTO À VISTA";
  else if (n.Ide.indPag == TpcnIndicadorPagamento::ipPrazo) pagamento = "PAGAMENTO A PRAZO";
  else if (n.Ide.indPag == TpcnIndicadorPagamento::ipOutras) pagamento = "OUTROS";
  l.t("Pagamento", pagamento).t("nFat", f.nFat);
  // Amounts stay unset, not zero, when there is only a form of payment to show.
  if (!semFatura) l.f("vOrig", f.vOrig).f("vDesc", f.vDesc).f("vLiq", f.vLiq);
  l.post();
}

void carregaPagamento(Impl& m, Dono& d, const TNFe& n) {
  Dataset& ds = m.recriar("Pagamento");
  // The option counts only for the report component, where any choice but eipQuadro leaves the
  // table empty. An NFC-e owner always gets its payments.
  if (d.danfe && dynamic_cast<TZAZiNFeDANFEFR*>(&d.base) &&
      d.danfe->ExibeCampoDePagamento != TpcnInformacoesDePagamento::eipQuadro)
    return;
  for (std::size_t k = 0; k < n.pag.Count(); ++k) {
    const TpagCollectionItem& p = n.pag[k];
    Linha l(ds);
    l.t("tPag", d.danfce ? d.danfce->ManterDescricaoPagamentos(p) : tPagToDescricao(p.tPag, p.xPag));
    l.f("vPag", p.vPag);
    if (!aparado(p.CNPJ).empty()) l.t("CNPJ", FormatarCNPJ(p.CNPJ));
    if (p.tBand != TpcnBandeiraCartao::bcNenhum) l.t("tBand", tBandToDescricao(p.tBand));
    l.t("cAut", p.cAut);
    l.post();
  }
  // The same rule as in carregaCalculoImposto, so both tables show the same change; keep them in
  // step.
  Currency troco = n.pag.vTroco;
  if (troco.isZero() && d.danfce) troco = d.danfce->vTroco;
  // The change is one more row after the payments, recognisable by its text only. A zero or
  // negative change adds none.
  if (troco.raw() > 0) {
    Linha l(ds);
    l.t("tPag", "Troco R$").f("vPag", troco);
    l.post();
  }
}

void carregaInformacoesAdicionais(Impl& m, Dono& d, const TNFe& n) {
  DanfeTextBase& o = d.base;
  std::string texto;
  if (d.danfe) {
    const auto e = n.Ide.tpEmis;
    // Only the two SVC contingencies put this bold heading before the other texts, with the time
    // and reason of entry.
    if (e == TZAZiTipoEmissao::teSVCAN || e == TZAZiTipoEmissao::teSVCRS)
      texto = "<b>CONTINGÊNCIA " + std::string(e == TZAZiTipoEmissao::teSVCAN ? "SVC-AN" : "SVC-RS") +
              " Entrada em contingência em: " + FormatarDataHora(n.Ide.dhCont) +
              " com justificativa: " + n.Ide.xJust + ".</b>" + kCRLF;
    // The order here is the order on paper. No separator is added between the parts, so each one
    // has to bring its own line end.
    texto += d.danfe->ManterDocreferenciados(n) + d.danfe->ManterPagamentos(n) + d.danfe->ManterSuframa(n) +
             o.ManterInfAdFisco(n) + o.ManterObsFisco(n) + o.ManterProcreferenciado(n) + o.ManterInfContr(n) +
             o.ManterInfCompl(n) + d.danfe->ManterContingencia(n);
  } else {
    // An NFC-e leaves out the referenced documents, payments, SUFRAMA and contingency notes.
    texto = o.ManterInfAdFisco(n) + o.ManterObsFisco(n) + o.ManterProcreferenciado(n) + o.ManterInfContr(n) +
            o.ManterInfCompl(n);
  }
  Linha l(m.recriar("InformacoesAdicionais"));
  if (!aparado(texto).empty()) {
    texto = core::replaceAll(texto, o.CaractereQuebraDeLinha(), kCRLF);
    std::string obs;
    std::size_t p = 0;
    // Rewrites CR, LF and CRLF line ends to CRLF and closes the last line with one. "A\nB" becomes
    // two lines ending in CRLF, and blank lines in the middle are kept.
    while (p <= texto.size()) {
      std::size_t e = texto.find_first_of("\r\n", p);
      if (e == std::string::npos) e = texto.size();
      // Reached when the text ends in a line break; without this exit an extra blank line would be
      // added.
      if (e == texto.size() && p == texto.size()) break;
      obs += texto.substr(p, e - p) + kCRLF;
      // Skips the LF of a CRLF pair, which would otherwise count as a second, empty line.
      if (e < texto.size() && texto[e] == '\r' && e + 1 < texto.size() && texto[e + 1] == '\n') ++e;
      p = e + 1;
    }
    // LinhasOBS is a flag, 1 with text and 0 without, not a count of lines.
    l.t("OBS", obs).i("LinhasOBS", 1);
  } else {
    l.t("OBS", "").i("LinhasOBS", 0);
  }
  std::string sefaz = n.procNFe.xMsg;
  // Only for a receipt issued offline that still has no protocol; once it is authorised, the SEFAZ
  // message stands alone.
  if (dynamic_cast<TZAZiNFeDANFCEFR*>(&o) && n.Ide.tpEmis == TZAZiTipoEmissao::teOffLine &&
      aparado(n.procNFe.nProt).empty())
    sefaz += std::string(kCRLF) + "<b>EMITIDA EM CONTINGÊNCIA</b>" + kCRLF + "Pendente de Autorização";
  l.t("MensagemSEFAZ", sefaz);
  l.post();
}

}  // namespace

// Needs NFe set beforehand; with none the tables keep what they had. Each loader empties its own
// tables and reads only the document and the owner, so none depends on another having run.
void TZAZiNFeFRClass::CarregaDadosNFe() {
  if (!NFe) return;
  Dono d(*owner_);
  const TNFe& n = *NFe;
  Impl& m = *impl_;
  carregaParametros(m, d, &n);
  carregaIdentificacao(m, d, n);
  carregaEmitente(m, d, n);
  carregaDestinatario(m, d, n);
  carregaDadosProdutos(m, d, n);
  carregaCalculoImposto(m, d, n);
  carregaTransporte(m, n);
  carregaDuplicatas(m, d, n);
  carregaISSQN(m, n);
  carregaLocal(m, "LocalRetirada", n.Retirada);
  carregaLocal(m, "LocalEntrega", n.Entrega);
  carregaFatura(m, d, n);
  carregaPagamento(m, d, n);
  carregaInformacoesAdicionais(m, d, n);
  // Puts every open table on its first row, because texto() and numeroDe() read the current row
  // during the layout.
  for (Dataset& ds : m.tabelas)
    if (ds.active()) ds.first();
}

void TZAZiNFeFRClass::CarregaDadosEventos() {
  Dataset& ds = impl_->recriar("Eventos");
  const int indice = owner_->FIndexImpressaoEventosIndividual;
  // The index counts from 1. One out of range leaves the table open, with its fields and no row,
  // and raises no error.
  if (!Evento || indice < 1 || indice > static_cast<int>(Evento->Evento.Count())) return;
  const TInfEventoCollectionItem& item = Evento->Evento[static_cast<std::size_t>(indice - 1)];
  const TInfEvento& e = item.InfEvento;
  const std::string chave = e.chNFe;
  // Cuts a piece from the access key, empty when the key is too short, so that an incomplete key
  // does not make substr throw.
  auto parte = [&chave](std::size_t inicio, std::size_t n) {
    return chave.size() >= inicio + n ? chave.substr(inicio, n) : std::string();
  };
  Linha l(ds);
  l.t("DescricaoTipoEvento", TInfEvento::DescricaoTipoEvento(e.tpEvento));
  // Positions follow the access key: state 2 digits, year and month 4, CNPJ 14, model 2, series 3,
  // number 9. Counting from 0, the model starts at 20, the series at 22 and the number at 25.
  l.t("Modelo", parte(20, 2)).t("Serie", parte(22, 3)).t("Numero", parte(25, 9));
  // The key holds the year before the month: digits "2405" from position 2 are printed as "05/24".
  l.t("MesAno", parte(4, 2) + "/" + parte(2, 2)).t("Barras", chave).t("ChaveAcesso", FormatarChaveAcesso(chave));
  l.i("cOrgao", e.cOrgao()).t("tpAmb", textoAmbiente(e.tpAmb)).d("dhEvento", e.dhEvento);
  l.t("TipoEvento", e.TipoEvento()).t("DescEvento", e.DescEvento()).i("nSeqEvento", e.nSeqEvento);
  l.t("versaoEvento", e.versaoEvento);
  const TRetInfEvento& r = item.RetInfEvento;
  l.i("cStat", r.cStat).t("xMotivo", r.xMotivo).t("nProt", r.nProt).d("dhRegEvento", r.dhRegEvento);
  const std::string marcador = owner_->CaractereQuebraDeLinha();
  const TDetEvento& det = e.detEvento;
  // Only the correction letter and the interested-party event fill the conditions of use and the
  // correction.
  if (e.tpEvento == dfe::TZAZiTipoEvento::teCCe || e.tpEvento == dfe::TZAZiTipoEvento::teAtorInteressadoNFe) {
    // Breaks the legal text after "com:" so that the list of items starts on a line of its own.
    std::string cond = core::replaceAll(det.xCondUso(), "com: I", std::string("com:") + kCRLF + " I");
    // Here the marker is kept and a break is added after it, while in the correction text the
    // break replaces it.
    cond = core::replaceAll(cond, marcador, marcador + kCRLF);
    l.x("xCondUso", cond).x("xCorrecao", core::replaceAll(det.xCorrecao, marcador, kCRLF));
  }
  if (e.tpEvento == dfe::TZAZiTipoEvento::teAtorInteressadoNFe) {
    const std::string doc = det.autXML.Count() > 0 ? det.autXML[0].CNPJCPF : std::string();
    // A filled number shorter than 14 characters is a CPF. Only the first authorised party is
    // printed.
    std::string j = (!doc.empty() && doc.size() < 14 ? "CPF: " : "CNPJ: ") + doc;
    if (det.tpAutorizacao != TAutorizacao::taNaoInformar) j += " - Tipo Autorização: " + tpAutorizacaoToStr(det.tpAutorizacao);
    l.x("xJust", j);
  } else if (e.tpEvento == dfe::TZAZiTipoEvento::teInsucessoEntregaNFe) {
    l.x("xJust", det.xJustMotivo);
  } else {
    l.x("xJust", det.xJust);
  }
  l.post();
  ds.first();
}

void TZAZiNFeFRClass::CarregaDadosInutilizacao() {
  {
    Dono d(*owner_);
    // Fills Parametros even if there is no voiding to show, since the owner's settings are needed
    // by the layout. NFe may be null here.
    carregaParametros(*impl_, d, NFe);
    // CarregaDadosNFe does not run on this path, so the table has to be rewound here.
    impl_->tabela("Parametros").first();
  }
  Dataset& ds = impl_->recriar("Inutilizacao");
  if (!Inutilizacao) return;
  const TRetInutNFe& r = *Inutilizacao;
  Linha l(ds);
  l.t("ID", SomenteNumeros(r.Id)).t("CNPJ", FormatarCNPJouCPF(r.CNPJ)).t("nProt", r.nProt);
  l.i("Modelo", r.Modelo).i("Serie", r.Serie).i("Ano", r.ano).i("nNFIni", r.nNFIni).i("nNFFin", r.nNFFin);
  l.t("xJust", r.xJust).t("versao", r.versao).t("TpAmb", textoAmbiente(r.tpAmb)).t("verAplic", r.verAplic);
  l.i("cStat", r.cStat).t("xMotivo", r.xMotivo).t("cUF", dfe::CUFtoUF(r.cUF)).d("dhRecbto", r.dhRecbto);
  l.post();
  ds.first();
}

// ---------------- preparing, printing and PDF ----------------

namespace {

enum class Tipo { DANFE, EVENTO, INUTILIZACAO };

// Completes the sentence in the error messages of carregarModelo, which is why the preposition is
// part of each text.
const char* nomeTipo(Tipo t) {
  switch (t) {
    case Tipo::DANFE: return "do DANFE";
    case Tipo::EVENTO: return "do EVENTO";
    case Tipo::INUTILIZACAO: return "de INUTILIZAÇÃO";
  }
  return "";
}

// The template of a property: a path ending in ".fr3" is read from its file, any
// other text is the template itself. Parsed once per text and margins.
report::Template carregarModelo(Impl& m, const DanfeTextBase& dono, const std::string& propriedade, Tipo tipo) {
  if (core::trimBlanks(propriedade).empty())
    throw EZAZiNFeDANFEFR(std::string("Caminho do arquivo de impressão ") + nomeTipo(tipo) + " não assinalado.");
  std::string texto, origem;
  // Compares the last four characters without regard to case, so "a.FR3" and "a.fr3" are both
  // paths.
  const std::string fim = propriedade.size() >= 4 ? core::upperAscii(propriedade.substr(propriedade.size() - 4)) : "";
  if (fim != ".FR3") {
    texto = propriedade;
  } else {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(propriedade, ec))
      throw EZAZiNFeDANFEFR(std::string("Caminho do arquivo de impressão ") + nomeTipo(tipo) + " \"" + propriedade +
                            "\" inválido.");
    // The file is read on every call and only the parsing is saved, so an edited template takes
    // effect at once.
    texto = report::readFileBounded(propriedade, report::kMaxTemplateBytes, "Arquivo de impressão do DANFE");
    origem = propriedade;
  }
  // The control character separates the parts, and the margins belong to the key because they are
  // worked into the text before it is parsed.
  const std::string chave = origem + '\x1F' + core::formatDouble(dono.MargemEsquerda) + ',' +
                            core::formatDouble(dono.MargemSuperior) + ',' + core::formatDouble(dono.MargemDireita) +
                            ',' + core::formatDouble(dono.MargemInferior) + '\x1F' + texto;
  for (const Impl::Modelo& x : m.modelos)
    if (x.chave == chave) return x.t;
  report::Template t = report::Template::parse(
      ComMargens(texto, dono.MargemEsquerda, dono.MargemSuperior, dono.MargemDireita, dono.MargemInferior), origem);
  // Drops the entry added first, even if it was used recently. Callers receive copies, so a
  // template in use is not affected.
  if (m.modelos.size() >= 8) m.modelos.erase(m.modelos.begin());
  m.modelos.push_back({chave, t});
  return t;
}

// Gives an empty text for a closed or empty table or an unknown field, so the layout can ask for
// values that this kind of print never loaded.
std::string texto(Dataset& ds, std::string_view campo) {
  if (!ds.active() || ds.isEmpty() || ds.fieldIndex(campo) < 0) return {};
  return ds.field(campo).asString();
}

// The numeric counterpart, with 0 for whatever is missing.
double numeroDe(Dataset& ds, std::string_view campo) {
  if (!ds.active() || ds.isEmpty() || ds.fieldIndex(campo) < 0) return 0;
  return ds.field(campo).asDouble();
}

bool comeca(const std::string& nome, std::string_view prefixo) { return core::startsWithIgnoreCase(nome, prefixo); }

}  // namespace

namespace {

// One document (or event, or voiding) laid out with the loaded datasets.
report::Document preparar(Impl& m, DanfeTextBase& dono, const report::Template& t, const TNFe* doc) {
  report::Report r(t);
  // Binds the live tables, not copies: they must hold the right document until prepare() returns.
  for (int k = 0; k < kQtdDatasets; ++k) r.bind(kDatasets[k].nome, m.tabelas[k]);
  r.setFunctions(&m.funcoes);
  r.setVariable("PossuiNFe", m.variavelPossuiNFe);
  // Handlers are attached only to objects the template really has, so templates may leave out any
  // of the names used below.
  const std::vector<std::string> objetos = t.objectNames();
  auto tem = [&objetos](std::string_view nome) {
    for (const std::string& o : objetos)
      if (core::equalsIgnoreCase(o, nome)) return true;
    return false;
  };
  Dataset& parametros = m.tabela("Parametros");
  const bool temImagem = !texto(parametros, "Imagem").empty();
  // The stub goes on the first sheet of each document only.
  for (const std::string& o : objetos)
    if (comeca(o, "Canhoto")) {
      // Each stub object has its own counter, shared by the copies of its handler and new for each
      // preparation: the first print counts 1 and shows, the second counts 2 and is hidden.
      auto vezes = std::make_shared<int>(0);
      r.onBeforePrint(o, [vezes](report::ObjectState& s) { s.visible = ++*vezes == 1; });
    }
  if (doc) {
    const TNFe& n = *doc;
    // The band that carries the logo (and the logo with it) only when there is one.
    auto bandaDoLogo = [&](const char* banda) {
      if (tem(banda)) r.onBeforePrint(banda, [temImagem](report::ObjectState& s) { s.visible = temImagem; });
      if (tem("ImgLogo")) r.onBeforePrint("ImgLogo", [temImagem](report::ObjectState& s) { s.visible = temImagem; });
    };
    // The simplified NF-e carries its logo in the page header, the NFC-e in the report title.
    if (n.Ide.modelo == 55 && n.Ide.tpImp == dfe::TZAZiTipoImpressao::tiSimplificado) bandaDoLogo("PageHeader1");
    if (n.Ide.modelo == 65) {
      bandaDoLogo("ReportTitle1");
      // The code in the document is preferred; the component builds one only when it is blank.
      std::string qr = core::trimBlanks(n.infNFeSupl.qrCode);
      if (qr.empty() && dono.ZAZiNFe()) {
        try {
          qr = dono.ZAZiNFe()->GetURLQRCode(n);
        } catch (const std::exception&) {
          qr.clear();  // no address for the state: the form prints without its QR code
        }
      }
      // The QR code as a picture for picture objects, as the text for bar-code objects.
      std::string imagem;
      for (const std::string& o : objetos)
        if (comeca(o, "ImgQrCode")) {
          // Drawn at the first matching object and reused by the others. With no text the picture
          // stays empty and the objects are blanked.
          if (imagem.empty() && !qr.empty()) {
            TBitmap bmp;
            DesenharQRCode(qr, bmp, TQRCodeEncoding::qrUTF8NoBOM);
            imagem = BitmapParaPBM(bmp, 8);
          }
          // Captured by value because the handlers run inside prepare(), when these local
          // variables are gone.
          r.onBeforePrint(o, [qr, imagem](report::ObjectState& s) {
            s.text = qr;
            s.picture = imagem;
          });
        }
      const bool contingencia = !texto(parametros, "Contingencia_Valor").empty();
      if (tem("Memo25")) r.onBeforePrint("Memo25", [contingencia](report::ObjectState& s) { s.visible = contingencia; });
      const bool tributos = numeroDe(m.tabela("CalculoImposto"), "VTotTrib") > 0;
      if (tem("ValorTributos"))
        r.onBeforePrint("ValorTributos", [tributos](report::ObjectState& s) { s.visible = tributos; });
      const bool normal = n.Ide.tpEmis == TZAZiTipoEmissao::teNormal;
      // Only ever hides: in normal emission these bands disappear, otherwise the template's own
      // visibility stands.
      for (const std::string& o : objetos)
        if (comeca(o, "ChildContingenciaCabecalho") || comeca(o, "ChildContingenciaIdentificacao"))
          r.onBeforePrint(o, [normal](report::ObjectState& s) { s.visible = s.visible && !normal; });
    }
  }
  return r.prepare();
}

}  // namespace

namespace {

void opcoesDeImpressao(Impl& m, const DanfeTextBase& dono) {
  if (core::trimBlanks(dono.Impressora).empty()) {
    SelecionarImpressoraPadrao(m.impressao);
  } else {
    // Starts from fresh options so that nothing of an earlier printer is carried over to the named
    // one.
    m.impressao = report::PrintOptions{};
    m.impressao.printerName = dono.Impressora;
  }
  // At least one copy, so 0 or a negative number prints one.
  m.impressao.copies = dono.NumCopias < 1 ? 1 : dono.NumCopias;
  m.impressao.dialog = dono.MostraSetup;
}

// For the paths that cannot work without the component: it throws here instead of letting a null
// pointer be dereferenced later.
TZAZiNFe& componente(const DanfeTextBase& dono) {
  TZAZiNFe* n = dono.ZAZiNFe();
  if (!n) throw EZAZiNFeDANFEFR("Propriedade ZAZiNFe não assinalada.");
  return *n;
}

}  // namespace

bool TZAZiNFeFRClass::PrepareReport(const TNFe* doc) {
  Impl& m = *impl_;
  SetDataSetsToFrxReport();
  // Loaded before the old pages are discarded, so a missing or invalid template throws and leaves
  // the earlier result in place.
  const report::Template t = carregarModelo(m, *owner_, FastFile, Tipo::DANFE);
  opcoesDeImpressao(m, *owner_);
  m.variavelPossuiNFe.clear();
  m.paginas.reset();
  // Loads and lays out one note. The tables are shared, so each note has to be finished before the
  // next is loaded; the first creates the document and the others append to it. NFe is left on the
  // last one.
  auto um = [&](const TNFe& n) {
    NFe = &n;
    CarregaDadosNFe();
    report::Document d = preparar(m, *owner_, t, &n);
    if (!m.paginas) m.paginas = std::make_unique<report::Document>(std::move(d));
    else m.paginas->append(d);
    return true;
  };
  // A note passed in is printed alone, and the owner's index is not consulted.
  if (doc) return um(*doc);
  TZAZiNFe& nfe = componente(*owner_);
  const int indice = owner_->FIndexImpressaoIndividual;
  const int total = static_cast<int>(nfe.NotasFiscais.Count());
  // Below 1 stands for all notes. An empty list returns false and leaves no pages.
  if (indice < 1) {
    bool ok = false;
    for (int k = 0; k < total; ++k) ok = um(nfe.NotasFiscais.Items(static_cast<std::size_t>(k)).NFe());
    return ok;
  }
  // The index counts from 1: with three notes, 2 takes Items(1) and 4 returns false.
  if (indice > total) return false;
  return um(nfe.NotasFiscais.Items(static_cast<std::size_t>(indice - 1)).NFe());
}

bool TZAZiNFeFRClass::PrepareReportEvento(const TNFe* doc) {
  Impl& m = *impl_;
  SetDataSetsToFrxReport();
  // 0 means that no event was chosen, and the first is taken; the value is written back because
  // CarregaDadosEventos and the PDF name read it from the owner.
  if (owner_->FIndexImpressaoEventosIndividual == 0) owner_->FIndexImpressaoEventosIndividual = 1;
  // Has to be worked out here, before the search below overwrites FIndexImpressaoIndividual. Pages
  // are added only from the second event of a series; the first starts a new document.
  const bool acrescentar = owner_->FIndexImpressaoIndividual == -2 && owner_->FIndexImpressaoEventosIndividual > 1;
  const report::Template t = carregarModelo(m, *owner_, FastFileEvento, Tipo::EVENTO);
  opcoesDeImpressao(m, *owner_);
  TZAZiNFe& nfe = componente(*owner_);
  Evento = &nfe.EventoNFe;
  if (Evento->Evento.Count() == 0) throw EZAZiNFeDANFEFR("Evento não foi assinalado.");
  CarregaDadosEventos();
  const TNFe* documento = doc;
  if (!documento) {
    const int indice = owner_->FIndexImpressaoEventosIndividual;
    std::string chave;
    if (indice >= 1 && indice <= static_cast<int>(Evento->Evento.Count())) {
      const std::string id = SomenteNumeros(Evento->Evento[static_cast<std::size_t>(indice - 1)].InfEvento.id);
      // In digits, an event id is 6 for the event type, 44 for the note's access key and then the
      // sequence, so the key starts at 6. The length test keeps substr from throwing on a short
      // id.
      if (id.size() >= 6) chave = id.substr(6, 44);
    }
    // Looks for the event's note among those loaded. An id without a key skips the search, so it
    // cannot match a note whose ID is blank.
    for (std::size_t k = 0; k < nfe.NotasFiscais.Count() && !chave.empty(); ++k)
      if (core::equalsIgnoreCase(SomenteNumeros(nfe.NotasFiscais.Items(k).NFe().infNFe.ID), chave)) {
        documento = &nfe.NotasFiscais.Items(k).NFe();
        // Leaves the note's number, counted from 1, in the owner; a caller that prints a series
        // must set its own value again.
        owner_->FIndexImpressaoIndividual = static_cast<int>(k) + 1;
        break;
      }
  }
  m.variavelPossuiNFe.clear();
  if (documento) {
    m.variavelPossuiNFe = "S";
    NFe = documento;
    CarregaDadosNFe();
  }
  // The tables keep the document last loaded; an event of another document does not
  // print that one's issuer and recipient.
  std::vector<Dataset*> ocultas;
  if (!documento)
    for (const char* nome : {"Emitente", "Destinatario", "DadosProdutos", "CalculoImposto"}) {
      Dataset& ds = m.tabela(nome);
      // Hides the rows without deleting them, so the tables are whole again once the filter is
      // removed.
      ds.setFilterPredicate([](const Dataset&) { return false; });
      ds.setFiltered(true);
      ocultas.push_back(&ds);
    }
  // Removes the filters when the method is left, also when the layout throws; otherwise those
  // tables would look empty to the next print.
  struct Reexibir {
    std::vector<Dataset*>& ds;
    ~Reexibir() {
      for (Dataset* d : ds) {
        d->setFiltered(false);
        d->setFilterPredicate({});
      }
    }
  } reexibir{ocultas};
  // Called without the document even when one was found, so the handlers for logo, QR code and
  // contingency bands are not attached for events.
  report::Document d = preparar(m, *owner_, t, nullptr);
  if (acrescentar && m.paginas) m.paginas->append(d);
  else m.paginas = std::make_unique<report::Document>(std::move(d));
  return true;
}

bool TZAZiNFeFRClass::PrepareReportInutilizacao() {
  Impl& m = *impl_;
  SetDataSetsToFrxReport();
  const report::Template t = carregarModelo(m, *owner_, FastFileInutilizacao, Tipo::INUTILIZACAO);
  opcoesDeImpressao(m, *owner_);
  TZAZiNFe& nfe = componente(*owner_);
  // Either id will do, that of the request or that of the answer; only when both are blank is
  // there nothing to print.
  if (core::trimBlanks(nfe.InutNFe.ID).empty() && core::trimBlanks(nfe.InutNFe.RetInutNFe.Id).empty())
    throw EZAZiNFeDANFEFR("INUTILIZAÇÃO não foi assinalada.");
  // Both pointers refer to data inside the component, which must stay alive and in place while
  // they are used.
  Inutilizacao = &nfe.InutNFe.RetInutNFe;
  impl_->pedidoInutilizacao = &nfe.InutNFe;
  m.variavelPossuiNFe.clear();
  CarregaDadosInutilizacao();
  m.paginas = std::make_unique<report::Document>(preparar(m, *owner_, t, nullptr));
  return true;
}

// For callers that want the pages and no error: a blank template, nothing to print or any
// exception gives null. The pages remain owned by this object.
const report::Document* TZAZiNFeFRClass::GetPreparedReport() {
  if (core::trimBlanks(FastFile).empty()) return nullptr;
  try {
    return PrepareReport(nullptr) ? impl_->paginas.get() : nullptr;
  } catch (const std::exception&) {
    return nullptr;
  }
}

const report::Document* TZAZiNFeFRClass::GetPreparedReportEvento() {
  if (core::trimBlanks(FastFileEvento).empty()) return nullptr;
  try {
    return PrepareReportEvento(nullptr) ? impl_->paginas.get() : nullptr;
  } catch (const std::exception&) {
    return nullptr;
  }
}

const report::Document* TZAZiNFeFRClass::GetPreparedReportInutilizacao() {
  if (core::trimBlanks(FastFileInutilizacao).empty()) return nullptr;
  try {
    return PrepareReportInutilizacao() ? impl_->paginas.get() : nullptr;
  } catch (const std::exception&) {
    return nullptr;
  }
}

namespace {

// Does nothing without pages, so callers need not test for them. Relies on opcoesDeImpressao
// having run during the preparation.
void mostrar(Impl& m, const DanfeTextBase& dono, const TZAZiNFeFRClass& dm, const std::string& titulo) {
  if (!m.paginas || m.paginas->pageCount() == 0) return;
  report::PreviewOptions p;
  p.title = titulo;
  p.copies = m.impressao.copies;
  p.pageWidth = dm.ZoomModePadrao == TfrxZoomMode::zmDefault || dm.ZoomModePadrao == TfrxZoomMode::zmPageWidth;
  report::printOrPreview(*m.paginas, m.impressao, p, dono.MostraPreview);
}

}  // namespace

void TZAZiNFeFRClass::ImprimirDANFE(const TNFe* doc) {
  // Asks for all notes when none is passed, whatever index the owner had.
  owner_->FIndexImpressaoIndividual = -1;
  if (PrepareReport(doc)) mostrar(*impl_, *owner_, *this, "DANFE");
}

// Unlike ImprimirDANFE, keeps the owner's index, so a single selected note can be printed.
void TZAZiNFeFRClass::ImprimirDANFEResumido(const TNFe* doc) {
  if (PrepareReport(doc)) mostrar(*impl_, *owner_, *this, "DANFE");
}

void TZAZiNFeFRClass::ImprimirEVENTO(const TNFe* doc) {
  if (PrepareReportEvento(doc)) mostrar(*impl_, *owner_, *this, "Evento");
}

void TZAZiNFeFRClass::ImprimirEVENTOS() {
  const int total = static_cast<int>(componente(*owner_).EventoNFe.Evento.Count());
  if (total == 0) {
    // Takes the normal path so that its checks raise the error for the missing template, component
    // or event.
    owner_->FIndexImpressaoIndividual = -2;
    owner_->FIndexImpressaoEventosIndividual = 1;
    ImprimirEVENTO(nullptr);  // names what is missing
    return;
  }
  bool ok = false;
  for (int k = 1; k <= total; ++k) {
    // The event found its note the time before: -2 again, so that this one's
    // pages go after those already prepared.
    owner_->FIndexImpressaoIndividual = -2;
    owner_->FIndexImpressaoEventosIndividual = k;
    // Prepare is on the left of the ||, so it runs for every event even after one has succeeded.
    ok = PrepareReportEvento(nullptr) || ok;
  }
  // Shown once, after the loop, so that all the events make a single print job or preview.
  if (ok) mostrar(*impl_, *owner_, *this, "Evento");
}

void TZAZiNFeFRClass::ImprimirINUTILIZACAO(const TNFe*) {
  if (PrepareReportInutilizacao()) mostrar(*impl_, *owner_, *this, "Inutilização");
}

namespace {

// Writes the prepared pages as a PDF into the stream or under the file's name;
// returns the file written (empty for a stream).
std::string exportar(Impl& m, const DanfeTextBase& dono, std::ostream* stream, const std::string& nomePadrao,
                     const std::string& titulo) {
  if (!m.paginas || m.paginas->pageCount() == 0) return {};
  // The document's kind is its title, subject and keywords.
  report::PdfInfo info{titulo, dono.Sistema, dono.Sistema, dono.Sistema, titulo, titulo};
  if (stream) {
    // The PDF is written to a path, so a stream is served through a temporary file. Process id and
    // the address of Impl keep the names of simultaneous exports apart.
    const std::filesystem::path tmp = std::filesystem::temp_directory_path() /
                                      ("orvane-danfe-" + std::to_string(::getpid()) + "-" +
                                       std::to_string(reinterpret_cast<std::uintptr_t>(&m)) + ".pdf");
    m.paginas->writePdf(tmp, info);
    {
      // The inner block closes the file before it is removed.
      std::ifstream in(tmp, std::ios::binary);
      *stream << in.rdbuf();
    }
    std::error_code ec;
    // With the error code a failed removal is ignored; the PDF has already been copied.
    std::filesystem::remove(tmp, ec);
    return {};
  }
  // The owner's NomeDocumento wins over the default name. "nota" with PathPDF "saida" becomes
  // "saida/nota.pdf", while "outra/nota.pdf" keeps its own directory and extension.
  std::string nome = core::trimBlanks(dono.NomeDocumento);
  if (nome.empty()) nome = core::trimBlanks(nomePadrao);
  std::filesystem::path arquivo = nome;
  if (!arquivo.has_parent_path()) arquivo = std::filesystem::path(dono.PathPDF) / arquivo;
  if (!arquivo.has_extension()) arquivo += ".pdf";
  // Missing directories are created before the file is written.
  if (arquivo.has_parent_path()) std::filesystem::create_directories(arquivo.parent_path());
  m.paginas->writePdf(arquivo, info);
  return arquivo.string();
}

}  // namespace

std::string TZAZiNFeFRClass::ImprimirDANFEPDF(const TNFe* doc, std::ostream* Stream) {
  if (!PrepareReport(doc) || !NFe) return {};
  // NFe is read after the preparation and points to the last note loaded, so a PDF with several
  // notes is named after the last.
  return exportar(*impl_, *owner_, Stream, SomenteNumeros(NFe->infNFe.ID) + "-nfe.pdf", "Nota Fiscal Eletrônica");
}

std::string TZAZiNFeFRClass::ImprimirEVENTOPDF(const TNFe* doc, std::ostream* Stream) {
  if (!PrepareReportEvento(doc)) return {};
  std::string id;
  // Read after PrepareReportEvento, which may have changed a 0 into 1.
  const int indice = owner_->FIndexImpressaoEventosIndividual;
  if (Evento && indice >= 1 && indice <= static_cast<int>(Evento->Evento.Count()))
    id = SomenteNumeros(Evento->Evento[static_cast<std::size_t>(indice - 1)].InfEvento.id);
  return exportar(*impl_, *owner_, Stream, id + "-procEventoNFe.pdf", "Eventos Nota Fiscal Eletrônica");
}

std::string TZAZiNFeFRClass::ImprimirINUTILIZACAOPDF(const TNFe*, std::ostream* Stream) {
  if (!PrepareReportInutilizacao()) return {};
  // The id of the request is preferred, and that of the answer is used when it is empty.
  const std::string id = impl_->pedidoInutilizacao && !impl_->pedidoInutilizacao->ID.empty()
                             ? impl_->pedidoInutilizacao->ID
                             : (Inutilizacao ? Inutilizacao->Id : std::string());
  return exportar(*impl_, *owner_, Stream, SomenteNumeros(id) + "-procInutNFe.pdf", "Inutilização de Numeração");
}

}  // namespace orvane::printforms
