/*
 * Checks one NF-e (model 55) or NFC-e (model 65) against the business rules and gathers a
 * rejection message for each breach. Validar builds a Run for the document, lets it walk the rule
 * groups in a fixed order and joins the collected lines into Erros. The item pass also adds up
 * values and sets flags that the totals pass compares with the declared totals, so items must come
 * first. State registrations go through a replaceable check shared by the whole process and
 * guarded by a mutex; without one, the platform's own check answers.
 */
#include "dfe/nfe/rules/validarregras.h"

#include <cstdint>
#include <mutex>
#include <vector>

#include "core/text.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/inscricaoestadual.h"

namespace orvane::dfe::nfe {

namespace pd = platform::dfe;

namespace {

// Guards the function held by ieCheck; take this lock before touching it. Being a local static,
// the mutex is built on first use, so an install made while other globals are still being
// initialized finds it ready.
std::mutex& ieMutex() {
  static std::mutex m;
  return m;
}
// Hands out a reference to the shared slot itself, so the caller must hold ieMutex for as long as
// it uses the result, not just while fetching it.
TValidadorIE& ieCheck() {
  static TValidadorIE f;
  return f;
}

// One day in milliseconds, the unit of DateTime::ms(), so 30 * kDay is a span of 30 times 24 hours
// and not a count of calendar dates.
constexpr std::int64_t kDay = core::DateTime::kMsPerDay;
constexpr std::int64_t kTol = 10;  // 0.001 in ten-thousandths

// Text made only of characters that trimControl strips counts as not filled in; vazioRegra is the
// exact opposite, so one of the two holds for any text.
bool preenchidoRegra(const std::string& s) { return !core::trimControl(s).empty(); }
bool vazioRegra(const std::string& s) { return core::trimControl(s).empty(); }
bool isEX(const std::string& uf) { return core::equalsIgnoreCase(core::trimControl(uf), "EX"); }
bool sameUF(const std::string& a, const std::string& b) {
  return core::equalsIgnoreCase(core::trimControl(a), core::trimControl(b));
}

// Money with the tolerance of the rules.
bool above0(dec4 v) { return v.raw() > kTol; }
// Looks at both sides of zero, unlike above0: a value of -5 is neither above0 nor isZero. Rules
// written with !isZero therefore react to negative amounts, while those written with above0 ignore
// them.
bool isZero(dec4 v) { return v.raw() >= -kTol && v.raw() <= kTol; }
bool differs(dec4 a, dec4 b) {
  std::int64_t d = a.raw() - b.raw();
  return d > kTol || d < -kTol;
}
// One-sided comparison: a shortfall within the tolerance does not count, and neither does any
// excess. greater is its mirror image.
bool below(dec4 a, dec4 b) { return b.raw() - a.raw() > kTol; }
bool greater(dec4 a, dec4 b) { return a.raw() - b.raw() > kTol; }

// Gives the state part of a municipality code as text, ready to compare with a state number:
// 3550308 gives "35". A code of 0 gives "0", which matches no two-digit state, so a missing code
// is reported by the rules that compare it unguarded.
std::string twoFirst(int v) { return std::to_string(v).substr(0, 2); }

// The address as the writer writes it: a foreign country goes out as 9999999 / "EX".
struct Place {
  int cMun;
  std::string UF;
};
// A cPais of 0 (not given) or 1058 keeps the municipality and state as typed; any other country
// replaces both. Rules must judge this result and not the raw fields, or they would reject an
// address that goes out correctly.
Place written(int cPais, int cMun, const std::string& uf) {
  if (cPais != 0 && cPais != 1058) return {9999999, "EX"};
  return {cMun, uf};
}

// Either sign is enough: the NCM being exactly "00", compared untrimmed, or a service list code in
// the ISSQN group. The answer decides which PIS and COFINS sums an item feeds and whether it
// enters the product total.
bool servico(const TDetCollectionItem& d) { return d.Prod.NCM == "00" || preenchidoRegra(d.Imposto.ISSQN.cListServ); }

// One pass over one document. The sums and flags start fresh with the object and nothing resets
// them, so all() may run only once per instance: a second run would double the sums and repeat the
// messages. It keeps references to the validator and its NFe, which must outlive it and stay
// unchanged meanwhile.
class Run {
 public:
  // The small margin on the version keeps a floating-point 4.00 that lands a hair below from being
  // taken for the older layout. The 701 rule in common uses the same margin, so both agree on what
  // 4.00 is.
  Run(const TNFeValidarRegras& v, core::DateTime agora)
      : v_(v), n_(v.NFe), ide_(n_.Ide), agora_(agora), v4_(n_.infNFe.Versao >= 4.00 - 1e-9) {}

  // Messages in the order the rules ran; Validar treats an empty list as success.
  std::vector<std::string> lines;

  // item must have seen each entry of Det before totals compares anything, since the sums are
  // built there. A model other than 55 or 65 gets only the shared groups. A failed rule does not
  // stop the run, so one document can collect many messages.
  void all() {
    common();
    if (ide_.modelo == 55) nfe55();
    if (ide_.modelo == 65) nfce65();
    document();
    for (const auto& d : n_.Det) item(d);
    totals();
    payments();
  }

 private:
  // An ordinary function, so the condition is worked out in full before the call. A condition that
  // reads an element which may not exist needs an if around the call, as for NFref[0] in nfe55.
  void fail(bool cond, std::string_view msg) {
    if (cond) lines.emplace_back(msg);
  }
  // Completes a message that must end in "[nItem: " with the item's own number and the closing
  // bracket: item 3 gives "[nItem: 3]".
  void failItem(bool cond, std::string_view msg, const TDetCollectionItem& d) {
    if (cond) lines.push_back(std::string(msg) + std::to_string(d.Prod.nItem) + "]");
  }

  void common() {
    fail(twoFirst(n_.Emit.EnderEmit.cMun) != std::to_string(v_.CodigoUF),
         "226-Rejeição: Código da UF do Emitente diverge da UF autorizadora");
    // The limit is strict and counts time of day: a document issued exactly 30 days ago passes,
    // one millisecond more fails.
    fail(agora_.ms() - ide_.dEmi.ms() > 30 * kDay, "228-Rejeição: Data de Emissão muito atrasada");
    // The authority receives layout 4.00 only: a 3.10 document is refused as well.
    fail(n_.infNFe.Versao < 4.00 - 1e-9, "701-Rejeição: Versão inválida");
    // Leaves 300000 ms, five minutes, for an issuer's clock that runs ahead of agora.
    fail(ide_.dEmi.ms() > agora_.ms() + 300000, "703-Rejeição: Data-Hora de Emissão posterior ao horário de recebimento");
    // A code of 0 is drawn by the writer; a negative one goes out as 00000000.
    fail(ide_.cNF != 0 && !pd::validarCodigoNumerico(ide_.cNF < 0 ? 0 : ide_.cNF, ide_.nNF),
         "897-Rejeição: Código numérico em formato inválido ");
  }

  void nfe55() {
    using enum TpcnFinalidadeNFe;
    // A return may point to its origin document either in the header's NFref or through a key on
    // an item; a single item with a key satisfies rule 321 for the whole document.
    bool referenced = false;
    for (const auto& d : n_.Det)
      if (preenchidoRegra(d.DFeReferenciado.chaveAcesso)) referenced = true;
    fail(!referenced && ide_.finNFe == fnDevolucao && ide_.NFref.empty(),
         "321-Rejeição: NF-e devolução não possui NF referenciada");
    // The exit date is optional, so the three rules that follow stay silent without one. The last
    // of them compares date and time, so an exit earlier on the day of issue is reported too.
    bool saida = !ide_.dSaiEnt.isEmpty();
    fail(saida && ide_.dSaiEnt.ms() - agora_.ms() > 30 * kDay,
         "504-Rejeição: Data de Entrada/Saída posterior ao permitido");
    fail(saida && agora_.ms() - ide_.dSaiEnt.ms() > 30 * kDay,
         "505-Rejeição: Data de Entrada/Saída anterior ao permitido");
    fail(saida && ide_.dSaiEnt < ide_.dEmi, "506-Rejeição: Data de Saída menor que a Data de Emissão");
    fail(ide_.tpImp == TZAZiTipoImpressao::tiNFCe || ide_.tpImp == TZAZiTipoImpressao::tiMsgEletronica,
         "710-Rejeição: NF-e com formato de DANFE inválido");
    fail(ide_.tpEmis == TZAZiTipoEmissao::teOffLine, "711-Rejeição: NF-e com contingência off-line");
    bool compl_ = ide_.finNFe == fnComplementar;
    fail(compl_ && ide_.NFref.empty(), "254-Rejeição: NF-e complementar não possui NF referenciada");
    fail(compl_ && ide_.NFref.Count() > 1, "255-Rejeição: NF-e complementar possui mais de uma NF referenciada");
    // Only a single reference can be compared with the issuer; none and several were already
    // reported by 254 and 255. The guard also keeps NFref[0] from being read on an empty list.
    if (compl_ && ide_.NFref.Count() == 1) {
      const TNFrefCollectionItem& r = ide_.NFref[0];
      std::string emit = pd::lettersAndDigits(n_.Emit.CNPJCPF);
      // The document of RefNF wins when filled in, and RefNFP is looked at only otherwise. A
      // reference that gives neither raises no 269. Both sides lose their punctuation first, so a
      // masked and an unmasked number compare equal.
      bool cnpj = preenchidoRegra(r.RefNF.CNPJ) ? pd::lettersAndDigits(r.RefNF.CNPJ) != emit
                                       : preenchidoRegra(r.RefNFP.CNPJCPF) && pd::lettersAndDigits(r.RefNFP.CNPJCPF) != emit;
      fail(cnpj, "269-Rejeição: CNPJ Emitente da NF Complementar difere do CNPJ da NF Referenciada");
      int uf = UFtoCUF(n_.Emit.EnderEmit.UF);
      // The same preference as above, but decided by which reference carries a number: RefNF when
      // its nNF is above 0, else RefNFP. With no number in either, the state is not compared.
      bool other = r.RefNF.nNF > 0 ? r.RefNF.cUF != uf : (r.RefNFP.nNF > 0 && r.RefNFP.cUF != uf);
      fail(other, "678-Rejeição: NF referenciada com UF diferente da NF-e complementar");
    }
    fail(ide_.indPres == TpcnPresencaComprador::pcEntregaDomicilio,
         "794-Rejeição: NF-e com indicativo de NFC-e com entrega a domicílio");
    const TDest& d = n_.Dest;
    std::string doc = pd::onlyDigits(d.CNPJCPF);
    fail(!doc.empty() && doc.size() <= 11 && !pd::validarCPF(doc), "237-Rejeição: CPF do destinatário inválido");
    using enum TpcnDestinoOperacao;
    fail(ide_.idDest == doInterestadual && vazioRegra(d.CNPJCPF),
         "721-Rejeição: Operação interestadual deve informar CNPJ ou CPF");
    fail(ide_.idDest == doInterna && preenchidoRegra(d.idEstrangeiro) && ide_.indFinal != TpcnConsumidorFinal::cfConsumidorFinal,
         "723-Rejeição: Operação interna com idEstrangeiro informado deve ser para consumidor final");
    // In homologation the writer writes its fixed name.
    fail(vazioRegra(d.xNome) && ide_.tpAmb != TZAZiTipoAmbiente::taHomologacao,
         "724-Rejeição: NF-e sem o nome do destinatário");
    fail(vazioRegra(d.EnderDest.xLgr), "726-Rejeição: NF-e sem a informação de endereço do destinatário");
    // The following rules on the recipient's place use this converted form. A foreign cPais thus
    // satisfies 509 and 727 whatever was typed, and 509 can only fire when cPais is 0 or 1058
    // while the state says EX.
    Place dp = written(d.EnderDest.cPais, d.EnderDest.cMun, d.EnderDest.UF);
    // A recipient abroad goes with the municipality 9999999, as the pick-up and
    // delivery places of rules 513 and 515.
    fail(isEX(dp.UF) && dp.cMun != 9999999,
         "509-Rejeição: Informado código de município diferente de \"9999999\" para operação com o exterior");
    fail(ide_.idDest == doExterior && !isEX(dp.UF), "727-Rejeição: Operação com Exterior e UF diferente de EX");
    fail(ide_.idDest == doInterestadual && isEX(dp.UF), "771-Rejeição: Operação Interestadual e UF de destino com EX");
    // A buyer from another state who is present at the sale is a legitimate internal operation,
    // hence the exemption for pcPresencial.
    fail(ide_.idDest == doInterna && !sameUF(dp.UF, n_.Emit.EnderEmit.UF) &&
             ide_.indPres != TpcnPresencaComprador::pcPresencial,
         "773-Rejeição: Operação Interna e UF de destino difere da UF do emitente - não presencial");
    fail(ide_.idDest == doExterior && d.indIEDest != TindIEDest::inNaoContribuinte,
         "790-Rejeição: Operação com Exterior para destinatário Contribuinte de ICMS");
    fail(v4_ && n_.pag.empty(), "769-Rejeição: NF-e deve possuir o grupo de Formas de Pagamento");
    fail(!v4_ && !n_.pag.empty(), "768-Rejeição: NF-e não deve possuir o grupo de Formas de Pagamento");
    // From here on the rules apply to layout 4.00 only. This and the finality return further down
    // leave the whole method, so a rule meant for every NF-e has to stand above them.
    if (!v4_) return;
    fail(ide_.indPres == TpcnPresencaComprador::pcPresencialForaEstabelecimento && ide_.NFref.empty(),
         "864-Rejeição: NF-e com indicativo de Operação presencial, fora do estabelecimento e não informada NF "
         "referenciada");
    const TTransp& t = n_.Transp;
    fail(ide_.idDest == doInterestadual && (preenchidoRegra(t.veicTransp.placa) || preenchidoRegra(t.veicTransp.UF) ||
                                            preenchidoRegra(t.veicTransp.RNTC) || !t.Reboque.empty()),
         "868-Rejeição: Grupos Veiculo Transporte e Reboque não devem ser informados");
    // The billing rules hold for normal and complementary documents only; a return or an
    // adjustment ends here with its invoice and installments unchecked.
    if (ide_.finNFe != fnNormal && ide_.finNFe != fnComplementar) return;
    const TFat& f = n_.Cobr.Fat;
    fail(greater(f.vDesc, f.vOrig), "895-Rejeição: Valor do Desconto da Fatura maior que Valor Original da Fatura");
    // With no billing data all three values are zero and the rule passes. Otherwise 100.00 less a
    // discount of 5.00 demands a net of 95.00, give or take 0.001.
    fail(differs(f.vLiq, f.vOrig - f.vDesc),
         "902-Rejeição: Valor Liquido da Fatura difere do Valor Original menos o Valor do Desconto");
    // The time is cut off so that an installment due on the day of issue, stored as midnight, is
    // not taken for an earlier one.
    core::DateTime day = ide_.dEmi.datePart();
    core::DateTime previous = day;
    dec4 sum;
    for (const auto& dup : n_.Cobr.Dup) {
      fail(vazioRegra(dup.nDup), "857-Rejeição: Número da parcela inválido ou não informado");
      fail(dup.dVenc < day, "894-Rejeição: Data de vencimento da parcela não informada ou menor que Data de Emissão");
      // Equal due dates are accepted; only a step backwards is reported. As previous starts at the
      // issue day, a first installment due before it raises both 894 and 867.
      fail(dup.dVenc < previous,
           "867-Rejeição: Data de vencimento da parcela não informada ou menor que a Data de vencimento da parcela "
           "anterior");
      previous = dup.dVenc;
      sum += dup.vDup;
    }
    // Reports only a shortfall: for a net of 95.00, installments of 47.50 and 47.49 add up to
    // 94.99 and fail, while a sum above the net passes. When the net is not above 0.001, the
    // original value less the discount takes its place. Without installments there is nothing to
    // compare.
    if (!n_.Cobr.Dup.empty())
      fail(above0(f.vLiq) ? below(sum, f.vLiq) : below(sum, f.vOrig - f.vDesc),
           "851-Rejeição: Soma do valor das parcelas difere do Valor Líquido da Fatura");
  }

  void nfce65() {
    using enum TpcnPresencaComprador;
    using enum TZAZiTipoEmissao;
    const TDest& d = n_.Dest;
    fail(d.indIEDest != TindIEDest::inNaoContribuinte, "789-Rejeição: NFC-e para destinatário contribuinte de ICMS");
    // These emission types are held to the ten-minute limit (600000 ms) below; the others,
    // teOffLine among them, may reach the check later. A SCAN or SVC document stays subject to it
    // although 782 or 783 refuses it as well, so it can collect two messages.
    bool online = ide_.tpEmis == teNormal || ide_.tpEmis == teSCAN || ide_.tpEmis == teSVCAN || ide_.tpEmis == teSVCRS;
    fail(online && ide_.dEmi.ms() < agora_.ms() - 600000, "704-Rejeição: NFC-e com Data-Hora de emissão atrasada");
    fail(!ide_.dSaiEnt.isEmpty(), "705-Rejeição: NFC-e com data de entrada/saída");
    fail(ide_.tpNF == TTipoNFe::tnEntrada, "706-Rejeição: NFC-e para operação de entrada");
    fail(ide_.idDest != TpcnDestinoOperacao::doInterna, "707-NFC-e para operação interestadual ou com o exterior");
    fail(ide_.tpImp != TZAZiTipoImpressao::tiNFCe && ide_.tpImp != TZAZiTipoImpressao::tiMsgEletronica,
         "709-Rejeição: NFC-e com formato de DANFE inválido");
    fail(ide_.tpEmis == teSCAN, "782-Rejeição: NFC-e não é autorizada pelo SCAN");
    fail(ide_.tpEmis == teSVCAN || ide_.tpEmis == teSVCRS, "783-Rejeição: NFC-e não é autorizada pela SVC");
    fail(ide_.finNFe != TpcnFinalidadeNFe::fnNormal, "715-Rejeição: Rejeição: NFC-e com finalidade inválida");
    fail(ide_.indFinal == TpcnConsumidorFinal::cfNao,
         "716-Rejeição: NFC-e em operação não destinada a consumidor final");
    fail(ide_.indPres != pcPresencial && ide_.indPres != pcEntregaDomicilio,
         "717-Rejeição: NFC-e em operação não presencial");
    // Home delivery turns several rules around: freight and carrier data, refused in other sales,
    // are accepted, and the carrier's document and name become mandatory (786), as does an address
    // (787).
    bool entrega = ide_.indPres == pcEntregaDomicilio;
    static constexpr std::string_view semEntrega[] = {"XX"};
    bool forbidden = false;
    for (std::string_view uf : semEntrega)
      if (n_.Emit.EnderEmit.UF == uf) forbidden = true;
    fail(entrega && forbidden, "785-Rejeição: NFC-e com entrega a domicílio não permitida pela UF");
    fail(!ide_.NFref.empty(), "708-Rejeição: NFC-e não pode referenciar documento fiscal");
    fail(preenchidoRegra(n_.Emit.IEST), "718-Rejeição: NFC-e não deve informar IE de Substituto Tributário");
    // Either address will do: a street in the delivery place or in the recipient's own address.
    // The rule fires only when both are blank.
    fail(entrega && vazioRegra(n_.Entrega.xLgr) && vazioRegra(d.EnderDest.xLgr),
         "787-Rejeição: NFC-e de entrega a domicílio sem a identificação do destinatário");
    fail(preenchidoRegra(d.IE), "729-Rejeição: NFC-e com informação da IE do destinatário");
    fail(preenchidoRegra(d.ISUF), "730-Rejeição: NFC-e com Inscrição Suframa");
    const TTransp& t = n_.Transp;
    fail(t.modFrete != TpcnModalidadeFrete::mfSemFrete && !entrega, "753-Rejeição: NFC-e com Frete");
    const TTransporta& c = t.Transporta;
    fail(!entrega && (preenchidoRegra(c.CNPJCPF) || preenchidoRegra(c.xNome) || preenchidoRegra(c.IE) || preenchidoRegra(c.xEnder) || preenchidoRegra(c.xMun) ||
                      preenchidoRegra(c.UF)),
         "754-Rejeição: NFC-e com dados do Transportador");
    fail(entrega && (vazioRegra(c.CNPJCPF) || vazioRegra(c.xNome)),
         "786-Rejeição: NFC-e de entrega a domicílio sem dados do Transportador");
    const TretTransp& r = t.retTransp;
    // The amounts count only when above 0.001, so a group that is present but filled with zeros is
    // not taken for retention data.
    fail(above0(r.vServ) || above0(r.vBCRet) || above0(r.pICMSRet) || above0(r.vICMSRet) || preenchidoRegra(r.CFOP) ||
             r.cMunFG > 0,
         "755-Rejeição: NFC-e com dados de Retenção do ICMS no Transporte");
    fail(preenchidoRegra(t.veicTransp.placa) || preenchidoRegra(t.veicTransp.UF) || preenchidoRegra(t.veicTransp.RNTC),
         "756-Rejeição: NFC-e com dados do veículo de Transporte");
    fail(!t.Reboque.empty(), "757-Rejeição: NFC-e com dados de Reboque do veículo de Transporte");
    fail(preenchidoRegra(t.vagao), "758-Rejeição: NFC-e com dados do Vagão de Transporte");
    fail(preenchidoRegra(t.balsa), "759-Rejeição: NFC-e com dados da Balsa de Transporte");
    const TFat& f = n_.Cobr.Fat;
    fail(preenchidoRegra(f.nFat) || above0(f.vOrig) || above0(f.vDesc) || above0(f.vLiq) || !n_.Cobr.Dup.empty(),
         "760-Rejeição: NFC-e com dados de cobrança (Fatura, Duplicata)");
    fail(n_.pag.empty(), "769-Rejeição: NFC-e deve possuir o grupo de Formas de Pagamento");
    fail(preenchidoRegra(n_.compra.xNEmp) || preenchidoRegra(n_.compra.xPed) || preenchidoRegra(n_.compra.xCont),
         "762-Rejeição: NFC-e com dados de compras (Empenho, Pedido, Contrato)");
    fail(preenchidoRegra(n_.cana.safra) || preenchidoRegra(n_.cana.ref) || !n_.cana.fordia.empty() || !n_.cana.deduc.empty(),
         "763-Rejeição: NFC-e com dados de aquisição de Cana");
  }

  // Serves both the pick-up and the delivery place; entrega picks the message and its code. A
  // place left blank raises nothing, since each rule needs a state, a municipality name or the EX
  // mark before it looks at the code.
  void place(const TRetirada& l, bool entrega) {
    Place p = written(l.cPais, l.cMun, l.UF);
    if (entrega)
      fail(core::trimControl(p.UF) == "EX" && p.cMun != 9999999,
           "515-Rejeição: Código Município do Local de Entrega deve ser 9999999 para UF entrega = \"EX\"");
    else
      fail(isEX(p.UF) && p.cMun != 9999999,
           "513-Rejeição: Código Município do Local de Retirada deve ser 9999999 para UF retirada = \"EX\"");
    // The check digit is tested only for a domestic place whose municipality name is filled in,
    // which is how an unused group is told from one with a wrong code.
    fail(!isEX(p.UF) && preenchidoRegra(l.xMun) && !pd::validarCodigoMunicipio(p.cMun),
         entrega ? "278-Rejeição: Código Município do Local de Entrega: dígito inválido"
                 : "276-Rejeição: Código Município do Local de Retirada: dígito inválido");
    // Compares the first two digits of the municipality with the state: "RJ" with 3550308 sets
    // "33" against "35" and is reported. For EX the expected digits are 99, which 9999999
    // satisfies.
    bool differ = preenchidoRegra(p.UF) && p.cMun > 0 &&
                  twoFirst(p.cMun) != (isEX(p.UF) ? std::string("99") : std::to_string(UFtoCUF(core::trimControl(p.UF))));
    fail(differ, entrega ? "279-Rejeição: Código Município do Local de Entrega: difere da UF do Local de Entrega"
                         : "277-Rejeição: Código Município do Local de Retirada: difere da UF do Local de Retirada");
  }

  void document() {
    using enum TZAZiTipoEmissao;
    std::string id = n_.infNFe.ID;
    // The Id attribute carries the key behind the prefix "NFe", which is not part of the number
    // being checked. An ID without the prefix is checked as it stands.
    if (id.rfind("NFe", 0) == 0) id = id.substr(3);
    fail(!pd::validarChaveAcesso(id), "253-Rejeição: Digito Verificador da chave de acesso composta inválida");
    fail(!pd::validarCodigoMunicipio(ide_.cMunFG), "270-Rejeição: Código Município do Fato Gerador: dígito inválido");
    fail(twoFirst(ide_.cMunFG) != std::to_string(UFtoCUF(n_.Emit.EnderEmit.UF)),
         "271-Rejeição: Código Município do Fato Gerador: difere da UF do emitente");
    bool contingencia = ide_.tpEmis == teSCAN || ide_.tpEmis == teSVCAN || ide_.tpEmis == teSVCRS;
    // Here v_.tpEmis is the mode the validator was set to and ide_.tpEmis the one written in the
    // document. The two rules cover opposite mismatches: validator 1 with a teSVCAN document
    // raises 570, validator 6 with a teNormal document raises 713.
    fail(contingencia && v_.tpEmis == 1,
         "570-Rejeição: Tipo de Emissão 3, 6 ou 7 só é válido nas contingências SCAN/SVC");
    fail((v_.tpEmis == 6 || v_.tpEmis == 7) && ide_.tpEmis != teSVCAN && ide_.tpEmis != teSVCRS,
         "713-Rejeição: Tipo de Emissão diferente de 6 ou 7 para contingência da SVC acessada");
    fail(ide_.tpAmb != v_.Ambiente,
         "252-Rejeição: Ambiente informado diverge do Ambiente de recebimento (Tipo do ambiente da NF-e difere do "
         "ambiente do Web Service)");
    fail((ide_.procEmi == TZAZiProcessoEmissao::peAvulsaFisco ||
          ide_.procEmi == TZAZiProcessoEmissao::peAvulsaContribuinte) &&
             ide_.tpEmis != teNormal,
         "370-Rejeição: Nota Fiscal Avulsa com tipo de emissão inválido");
    fail(ide_.tpEmis == teNormal && (preenchidoRegra(ide_.xJust) || !ide_.dhCont.isEmpty()),
         "556-Justificativa de entrada em contingência não deve ser informada para tipo de emissão normal");
    fail((ide_.tpEmis == teContingencia || ide_.tpEmis == teFSDA || ide_.tpEmis == teOffLine) && vazioRegra(ide_.xJust),
         "557-A Justificativa de entrada em contingência deve ser informada");
    // Only the dates are compared, so a contingency that starts later on the same day as agora
    // passes.
    fail(ide_.dhCont.datePart() > agora_.datePart(),
         "558-Rejeição: Data de entrada em contingência posterior a data de recebimento");
    fail(!ide_.dhCont.isEmpty() && agora_.ms() - ide_.dhCont.ms() > 30 * kDay,
         "569-Rejeição: Data de entrada em contingência muito atrasada");
    const TEmit& e = n_.Emit;
    fail(!pd::validarCNPJouCPF(e.CNPJCPF), "207-Rejeição: CNPJ do emitente inválido");
    fail(!pd::validarCodigoMunicipio(e.EnderEmit.cMun), "272-Rejeição: Código Município do Emitente: dígito inválido");
    fail(twoFirst(e.EnderEmit.cMun) != std::to_string(UFtoCUF(e.EnderEmit.UF)),
         "273-Rejeição: Código Município do Emitente: difere da UF do emitente");
    fail(e.IE.empty(), "229-Rejeição: IE do emitente não informada");
    // The test for an empty value keeps a missing registration from being reported twice; 229 has
    // already named it.
    fail(!e.IE.empty() && !ie(e.IE, e.EnderEmit.UF), "209-Rejeição: IE do emitente inválida ");
    // 12 and 13 digits are neither a CPF nor a CNPJ: refused here too.
    std::string dest = pd::lettersAndDigits(n_.Dest.CNPJCPF);
    fail(dest.size() >= 12 && !pd::validarCNPJ(dest), "208-Rejeição: CNPJ do destinatário inválido");
    // Both places share one routine, so a change made there affects pick-up and delivery rules
    // alike.
    place(n_.Retirada, false);
    place(n_.Entrega, true);
    const TTransporta& t = n_.Transp.Transporta;
    // The length after cleaning decides the kind of document: 12 characters or more are checked as
    // a CNPJ, fewer as a CPF. A carrier without a document raises neither message.
    std::string tdoc = pd::lettersAndDigits(t.CNPJCPF);
    fail(!tdoc.empty() && tdoc.size() >= 12 && !pd::validarCNPJ(tdoc), "542-Rejeição: CNPJ do Transportador inválido");
    fail(!tdoc.empty() && tdoc.size() < 12 && !pd::validarCPF(tdoc), "543-Rejeição: CPF do Transportador inválido");
    fail(preenchidoRegra(t.IE) && vazioRegra(t.UF), "559-Rejeição: UF do Transportador não informada");
    fail(preenchidoRegra(t.IE) && !ie(t.IE, t.UF), "544-Rejeição: IE do Transportador inválida");
    // Each authorized reader is judged on its own, so two bad entries give two messages. Unlike
    // the carrier above, an entry with no document is not skipped but goes to the CPF check.
    for (const auto& a : n_.autXML) {
      std::string d = pd::lettersAndDigits(a.CNPJCPF);
      fail(d.size() <= 11 && !pd::validarCPF(d), "325-Rejeição: CPF autorizado para download inválido");
      fail(d.size() > 11 && !pd::validarCNPJ(d), "323-Rejeição: CNPJ autorizado para download inválido");
    }
  }

  // Leads to the shared check below, so an installed validator decides for issuer and carrier
  // alike.
  static bool ie(const std::string& ie, const std::string& uf) { return InscricaoEstadualValida(ie, uf); }

  // Does two jobs in one visit: it checks the item's own rules and then adds its values to the
  // sums that totals compares. The sums lie outside the model and version branches, so they are
  // filled for every document; an early return here would leave them short.
  void item(const TDetCollectionItem& d) {
    const TProd& p = d.Prod;
    const TImposto& t = d.Imposto;
    const TICMS& icms = t.ICMS;
    bool m65 = ide_.modelo == 65;
    bool goods = !servico(d);
    // Goods need at least 8 characters of NCM; a service item is exempt, which is what lets the
    // "00" of servico through.
    failItem(goods && p.NCM.size() < 8, "777-Rejeição: Obrigatória a informação do NCM completo [nItem: ", d);
    if (m65) {
      using enum TCSOSNIcms;
      using enum TCSTIcms;
      failItem(icms.CSOSN == csosn101 || icms.CSOSN == csosn201 || icms.CSOSN == csosn202 || icms.CSOSN == csosn203,
               "383-Rejeição: NFC-e Item com CSOSN indevido [nItem: ", d);
      failItem(icms.CST == cst10 || icms.CST == cst30 || icms.CST == cst50 || icms.CST == cst51 || icms.CST == cst70,
               "766-Rejeição: NFC-e Item com CST indevido [nItem: ", d);
      // Four-digit codes compared whole with the list.
      static constexpr std::string_view cfops[] = {"5101", "5102", "5103", "5104", "5115", "5405",
                                                   "5656", "5667", "5933", "5949"};
      // Punctuation is dropped before the lookup, so "5.102" matches "5102".
      std::string cfop = pd::onlyDigits(p.CFOP);
      bool listed = false;
      for (std::string_view c : cfops)
        if (cfop == c) listed = true;
      failItem(!listed, "725-Rejeição: NFC-e com CFOP inválido [nItem: ", d);
      failItem(p.IndTot == TpcnIndicadorTotal::itNaoSomaTotalNFe,
               "774-Rejeição: NFC-e com indicador de item não participante do total [nItem: ", d);
      failItem(preenchidoRegra(p.veicProd.chassi), "736-Rejeição: NFC-e com grupo de Veículos novos [nItem: ", d);
      failItem(!p.arma.empty(), "738-Rejeição: NFC-e com grupo de Armamentos [nItem: ", d);
      failItem(preenchidoRegra(p.nRECOPI), "348-Rejeição: NFC-e com grupo RECOPI [nItem: ", d);
      // CST 51 is also in the 766 list above, so such an item receives both messages.
      failItem(icms.CST == cst51, "740-Rejeição: NFC-e com CST 51-Diferimento [nItem: ", d);
      failItem(icms.CST == cstPart10 || icms.CST == cstPart90,
               "741-Rejeição: NFC-e com Partilha de ICMS entre UF [nItem: ", d);
      const TIPI& ipi = t.IPI;
      failItem(preenchidoRegra(ipi.cEnq) || !isZero(ipi.vBC) || !isZero(ipi.qUnid) || !isZero(ipi.vUnid) ||
                   !isZero(ipi.pIPI) || !isZero(ipi.vIPI),
               "742-Rejeição: NFC-e com grupo do IPI [nItem: ", d);
      // A CFOP that starts with 3 counts as import data by itself, even when all the II amounts
      // are zero.
      failItem(above0(t.II.vBc) || above0(t.II.vDespAdu) || above0(t.II.vII) || above0(t.II.vIOF) ||
                   core::startsWith(pd::onlyDigits(p.CFOP), "3"),
               "743-Rejeição: NFC-e com grupo do II [nItem: ", d);
      failItem(above0(t.PISST.vBc) || above0(t.PISST.pPis) || above0(t.PISST.qBCProd) || above0(t.PISST.vAliqProd) ||
                   above0(t.PISST.vPIS),
               "746-Rejeição: NFC-e com grupo do PIS-ST [nItem: ", d);
      failItem(above0(t.COFINSST.vBC) || above0(t.COFINSST.pCOFINS) || above0(t.COFINSST.qBCProd) ||
                   above0(t.COFINSST.vAliqProd) || above0(t.COFINSST.vCOFINS),
               "749-Rejeição: NFC-e com grupo da COFINS-ST [nItem: ", d);
    }
    {
      using enum TCSTIcms;
      // Only these CSTs on a normal document must have a tax equal to base times rate; the others
      // are not recomputed.
      if ((icms.CST == cst00 || icms.CST == cst10 || icms.CST == cst20 || icms.CST == cst70) &&
          ide_.finNFe == TpcnFinalidadeNFe::fnNormal) {
        // |vICMS - vBC x pICMS / 100| > 0.01, exactly: in units of 1e-10.
        __int128 product = static_cast<__int128>(icms.vBC.raw()) * icms.pICMS.raw();
        // Both sides are brought to units of 1e-10 without dividing, so nothing is rounded. A base
        // of 100.00 at 18.00 gives 1000000 x 180000 = 180000000000, the same as 18.00 stored as
        // 180000 times 1000000. In 64 bits this scaling would overflow for a tax above about 922
        // million.
        __int128 value = static_cast<__int128>(icms.vICMS.raw()) * 1000000;
        __int128 diff = value - product;
        if (diff < 0) diff = -diff;
        // 100000000 units are 0.01. In the example of 18.00, a declared 18.01 is exactly at the
        // limit and passes, while 18.02 is 200000000 away and fails.
        failItem(diff > static_cast<__int128>(100000000), "528-Rejeição: Valor do ICMS difere do produto BC e Alíquota [nItem: ", d);
      }
    }
    failItem(icms.motDesICMS == TpcnMotivoDesoneracaoICMS::mdiSuframa && vazioRegra(n_.Dest.ISUF),
             "625-Rejeição: Inscrição SUFRAMA deve ser informada na venda com isenção para ZFM [nItem: ", d);
    const TISSQN& s = t.ISSQN;
    // Any single trace of ISSQN on the item is enough to require the issuer's municipal
    // registration.
    failItem(vazioRegra(n_.Emit.IM) &&
                 (above0(s.vBC) || above0(s.vAliq) || above0(s.vISSQN) || s.cMunFG > 0 || preenchidoRegra(s.cListServ)),
             "530-Rejeição: Operação com tributação de ISSQN sem informar a Inscrição Municipal [nItem: ", d);
    failItem(s.cMunFG > 0 && !pd::validarCodigoMunicipio(s.cMunFG),
             "287-Rejeição: Código Município do FG - ISSQN: dígito inválido [nItem: ", d);

    if (v4_) {
      // The literal "SEM GTIN" is a valid way to say that the product has no code, so it counts as
      // not set and skips the digit and prefix checks.
      auto gtinSet = [](const std::string& g) { return preenchidoRegra(g) && core::trimControl(g) != "SEM GTIN"; };
      std::string ean = core::trimControl(p.cEAN), eanTrib = core::trimControl(p.cEANTrib);
      if (gtinSet(p.cEAN)) {
        // validarGTIN answers with text, and an empty text means the code is good. The prefix
        // check returns a bool instead, so the two conditions read differently.
        failItem(!pd::validarGTIN(ean).empty(), "611-Rejeição: GTIN (cEAN) inválido [nItem: ", d);
        failItem(!pd::validarPrefixoGTIN(ean), "882-Rejeição: GTIN (cEAN) com prefixo inválido [nItem: ", d);
        // The commercial and the taxable code must come together: this rule and its counterpart
        // 886 each fire when one is given and the other is blank or "SEM GTIN".
        failItem(!gtinSet(p.cEANTrib),
                 "885-Rejeição: GTIN informado, mas não informado o GTIN da unidade tributável [nItem: ", d);
      }
      if (gtinSet(p.cEANTrib)) {
        failItem(!pd::validarGTIN(eanTrib).empty(),
                 "612-Rejeição: GTIN da unidade tributável (cEANTrib) inválido [nItem: ", d);
        failItem(!pd::validarPrefixoGTIN(eanTrib),
                 "884-Rejeição: GTIN da unidade tributável (cEANTrib) com prefixo inválido [nItem: ", d);
        failItem(!gtinSet(p.cEAN),
                 "886-Rejeição: GTIN da unidade tributável informado, mas não informado o GTIN [nItem: ", d);
      }
      // Only a blank field is refused here; "SEM GTIN" satisfies this rule.
      failItem(vazioRegra(p.cEAN), "889-Rejeição: Obrigatória a informação do GTIN para o produto [nItem: ", d);
      failItem(p.indEscala == TpcnIndEscala::ieNaoRelevante && vazioRegra(p.CNPJFab),
               "879-Rejeição: Informado item Produzido em Escala NÃO Relevante e não informado CNPJ do Fabricante "
               "[nItem: ",
               d);
      failItem(preenchidoRegra(p.CNPJFab) && !pd::validarCNPJ(pd::lettersAndDigits(p.CNPJFab)),
               "489-Rejeição: CNPJFab informado inválido (DV ou zeros) [nItem: ", d);
      // Marks the one product code with rules of its own: it must be taxed in KG and its three
      // percentages must add up to 100. For other products those percentages must not be above
      // zero.
      bool glp = p.comb.cProdANP == 210203001;
      failItem(glp && core::trimControl(p.uTrib) != "KG",
               "854-Rejeição: Unidade Tributável (tag:uTrib) incompatível com produto informado [nItem: ", d);
      for (const auto& r : p.rastro) {
        failItem(r.dFab > ide_.dEmi, "877-Rejeição: Data de fabricação maior que a data de processamento [nItem: ", d);
        failItem(r.dFab > r.dVal, "870-Rejeição: Data de validade incompatível com data de fabricação [nItem: ", d);
      }
      using enum TpcnFinalidadeNFe;
      static constexpr std::string_view medCfops[] = {"5922", "6922", "5118", "6118", "5119", "6119", "5120", "6120"};
      std::string cfop = pd::onlyDigits(p.CFOP);
      bool medCfop = false;
      for (std::string_view c : medCfops)
        if (cfop == c) medCfop = true;
      // An item without tracing data is reported once for each med entry with an ANVISA code, not
      // once per item. Sales by internet or telephone, incoming documents, the listed CFOPs and
      // other finalities are exempt.
      for (const auto& m : p.med) {
        failItem(preenchidoRegra(m.cProdANVISA) && p.rastro.empty() &&
                     (ide_.finNFe == fnNormal || ide_.finNFe == fnCredito || ide_.finNFe == fnDebito) &&
                     ide_.indPres != TpcnPresencaComprador::pcInternet &&
                     ide_.indPres != TpcnPresencaComprador::pcTeleatendimento && !medCfop &&
                     ide_.tpNF == TTipoNFe::tnSaida,
                 "873-Rejeição: Operação com medicamentos e não informado os campos de rastreabilidade [nItem: ", d);
      }
      failItem(!glp && (above0(p.comb.pGLP) || above0(p.comb.pGNn) || above0(p.comb.pGNi)),
               "461-Rejeição: Informado campos de percentual de GLP e/ou GLGNn e/ou GLGNi para produto diferente de "
               "GLP [nItem: ",
               d);
      // Compared exactly, without the money tolerance: three shares of 33.3333 add up to 99.9999
      // and are refused, so one share has to carry the remainder.
      failItem(glp && (p.comb.pGLP + p.comb.pGNn + p.comb.pGNi) != dec4::fromUnits(100),
               "855-Rejeição: Somatório percentuais de GLP derivado do petróleo, GLGNn e GLGNi diferente de 100 "
               "[nItem: ",
               d);
      // One such item is enough to silence rule 772 for the whole document. As this stands in the
      // layout 4.00 branch, the flag stays false for older layouts.
      if (preenchidoRegra(p.comb.UFcons) && !sameUF(p.comb.UFcons, n_.Emit.EnderEmit.UF)) consumoOutraUF_ = true;
    }

    // Sums.
    vTotTrib_ += t.vTotTrib;
    // The sums from here to the IndTot test take every item, including those marked as not part of
    // the document total.
    vFrete_ += p.vFrete;
    vSeg_ += p.vSeg;
    vOutro_ += p.vOutro;
    vDesc_ += p.vDesc;
    vII_ += t.II.vII;
    vIPI_ += t.IPI.vIPI;
    vIPIDevol_ += d.vIPIDevol;
    vICMSDeson_ += icms.vICMSDeson;
    // PIS and COFINS go to one of two pairs of sums, because the document declares them apart:
    // goods in ICMSTot, services in ISSQNtot.
    if (goods) {
      vPIS_ += t.PIS.vPIS;
      vCOFINS_ += t.COFINS.vCOFINS;
    } else {
      vPISServ_ += t.PIS.vPIS;
      vCOFINSServ_ += t.COFINS.vCOFINS;
    }
    // These values count only for items that take part in the total. The ST forms of PIS and
    // COFINS need their own flag as well, since they may be declared without being part of the
    // price.
    if (p.IndTot == TpcnIndicadorTotal::itSomaTotalNFe) {
      vBC_ += icms.vBC;
      vICMS_ += icms.vICMS;
      vBCST_ += icms.vBCST;
      vICMSST_ += icms.vICMSST;
      vFCP_ += icms.vFCP;
      vFCPST_ += icms.vFCPST;
      vFCPSTRet_ += icms.vFCPSTRet;
      vICMSMonoReten_ += icms.vICMSMonoReten;
      if (t.PISST.indSomaPISST == TIndSomaPISST::ispPISSTCompoe) vPISST_ += t.PISST.vPIS;
      if (t.COFINSST.indSomaCOFINSST == TIndSomaCOFINSST::iscCOFINSSTCompoe) vCOFINSST_ += t.COFINSST.vCOFINS;
      // A service stays out of the product total, except in an adjustment document; its value
      // reaches the grand total through the declared vServ.
      if (goods || ide_.finNFe == TpcnFinalidadeNFe::fnAjuste) vProd_ += p.vProd;
    }
    // Like consumoOutraUF_, these two flags are only ever set, so a single item switches the whole
    // document to the direct billing formula or takes it out of the 610 check.
    if (p.veicProd.tpOP == TpcnTipoOperacao::toFaturamentoDireto) faturamentoDireto_ = true;
    if (core::startsWith(pd::onlyDigits(p.CFOP), "3")) importacao_ = true;
  }

  // Holds the declared totals against what item gathered. A declared total that is off by one cent
  // is reported, since that is 100 raw units against a tolerance of 10.
  void totals() {
    const TICMSTot& t = n_.Total.ICMSTot;
    const TDest& d = n_.Dest;
    // Fires only when everything points to the issuer's own state: recipient and delivery place
    // both there, and a recipient other than the issuer. A blank or different delivery state is
    // enough to keep it silent.
    fail(!consumoOutraUF_ && ide_.idDest == TpcnDestinoOperacao::doInterestadual &&
             sameUF(d.EnderDest.UF, n_.Emit.EnderEmit.UF) &&
             pd::lettersAndDigits(d.CNPJCPF) != pd::lettersAndDigits(n_.Emit.CNPJCPF) &&
             sameUF(n_.Entrega.UF, n_.Emit.EnderEmit.UF),
         "772-Rejeição: Operação Interestadual e UF de destino igual à UF do emitente");
    fail(differs(t.vBC, vBC_), "531-Rejeição: Total da BC ICMS difere do somatório dos itens");
    fail(differs(t.vICMS, vICMS_), "532-Rejeição: Total do ICMS difere do somatório dos itens");
    fail(differs(t.vICMSDeson, vICMSDeson_), "795-Rejeição: Total do ICMS desonerado difere do somatório dos itens");
    fail(differs(t.vBCST, vBCST_), "533-Rejeição: Total da BC ICMS-ST difere do somatório dos itens");
    fail(differs(t.vST, vICMSST_), "534-Rejeição: Total do ICMS-ST difere do somatório dos itens");
    fail(differs(t.vProd, vProd_), "564-Rejeição: Total do Produto / Serviço difere do somatório dos itens");
    fail(differs(t.vFrete, vFrete_), "535-Rejeição: Total do Frete difere do somatório dos itens");
    fail(differs(t.vSeg, vSeg_), "536-Rejeição: Total do Seguro difere do somatório dos itens");
    fail(differs(t.vDesc, vDesc_), "537-Rejeição: Total do Desconto difere do somatório dos itens");
    fail(differs(t.vII, vII_), "601-Rejeição: Total do II difere do somatório dos itens");
    fail(differs(t.vIPI, vIPI_), "538-Rejeição: Total do IPI difere do somatório dos itens");
    fail(differs(t.vPIS, vPIS_), "602-Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ICMS");
    fail(differs(t.vCOFINS, vCOFINS_), "603-Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ICMS");
    fail(differs(t.vOutro, vOutro_), "604-Rejeição: Total do vOutro difere do somatório dos itens");
    const TISSQNtot& s = n_.Total.ISSQNtot;
    fail(differs(s.vPIS, vPISServ_), "608-Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ISSQN");
    fail(differs(s.vCOFINS, vCOFINSServ_),
         "609-Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ISSQN");
    fail(differs(t.vFCP, vFCP_), "861-Rejeição: Total do FCP difere do somatório dos itens");
    // These three totals are compared for model 55 alone; an NFC-e with a difference in them
    // raises no message of its own for it.
    if (ide_.modelo == 55) {
      fail(differs(t.vFCPST, vFCPST_), "862-Rejeição: Total do FCP ST difere do somatório dos itens");
      fail(differs(t.vFCPSTRet, vFCPSTRet_),
           "859-Rejeição: Total do FCP retido anteriormente por Substituição Tributária difere do somatório dos itens");
      fail(differs(t.vIPIDevol, vIPIDevol_), "863-Rejeição: Total do IPI devolvido difere do somatório dos itens");
    }
    // Rebuilds the grand total from the item sums plus the declared service value. The direct
    // billing form leaves out the ICMS-ST, FCP-ST, retained single-phase ICMS and returned IPI.
    // The discount and the exempted ICMS are taken off in both.
    dec4 computed = faturamentoDireto_
                        ? vProd_ + vFrete_ + vSeg_ + vOutro_ + vII_ + vIPI_ + s.vServ + vPISST_ + vCOFINSST_ -
                              (vDesc_ + vICMSDeson_)
                        : vProd_ + vICMSST_ + vFrete_ + vSeg_ + vOutro_ + vII_ + vIPI_ + s.vServ + vFCPST_ +
                              vICMSMonoReten_ + vIPIDevol_ + vPISST_ + vCOFINSST_ - (vDesc_ + vICMSDeson_);
    // A wider margin than differs, as many rounded terms meet here: up to 0.0090 passes, yet a
    // full cent (100 raw units) is still reported.
    auto away = [&](dec4 a, dec4 b) {
      std::int64_t diff = a.raw() - b.raw();
      return diff > 90 || diff < -90;
    };
    // The exempted ICMS may or may not have been deducted from the declared total, so both
    // readings are accepted: with products of 100.00 and 10.00 exempted, 90.00 and 100.00 pass and
    // 95.00 fails. A document with any import CFOP is not checked.
    fail(!importacao_ && away(t.vNF, computed) && away(t.vNF, computed + vICMSDeson_),
         "610-Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF.");
    fail(differs(t.vTotTrib, vTotTrib_),
         "685-Rejeição: Total do Valor Aproximado dos Tributos difere do somatório dos itens");
  }

  // Compares the payments with the declared vNF, not with the total recomputed in totals, so a
  // wrong vNF is reported there and the payments are still judged against it.
  void payments() {
    using enum TpcnFinalidadeNFe;
    dec4 sum;
    bool semPagamento = false;
    for (const auto& p : n_.pag) {
      sum += p.vPag;
      if (p.tPag == TpcnFormaPagamento::fpSemPagamento) semPagamento = true;
    }
    const dec4 vNF = n_.Total.ICMSTot.vNF;
    // Returns, adjustments and older layouts are left out of the payment and change rules that
    // depend on it.
    bool scope = v4_ && (ide_.finNFe == fnNormal || ide_.finNFe == fnComplementar);
    if (scope && ide_.modelo == 65) {
      fail(semPagamento, "899-Rejeição: Informado incorretamente o campo meio de pagamento");
      fail(below(sum, vNF), "865-Rejeição: Total dos pagamentos menor que o total da nota");
    }
    if (scope) {
      // The two rules split on whether change was declared. Paying 50.00 for 47.50 with no change
      // raises 866; with change of 2.50 the rest equals the total and both pass; with 2.00 it
      // leaves 48.00 and raises 869.
      fail(isZero(n_.pag.vTroco) && greater(sum, vNF),
           "866-Rejeição: Ausência de troco quando o valor dos pagamentos informados for maior que o total da nota");
      fail(above0(n_.pag.vTroco) && differs(sum - n_.pag.vTroco, vNF), "869-Rejeição: Valor do troco incorreto");
    }
    // Runs once for each payment, so a return with two real means of payment gets the 871 line
    // twice.
    if (v4_ && ide_.finNFe == fnDevolucao)
      for (const auto& p : n_.pag)
        fail(p.tPag != TpcnFormaPagamento::fpSemPagamento,
             "871-Rejeição: O campo Meio de Pagamento deve ser preenchido com a opção Sem Pagamento");
    // Before layout 4.00 the payments of an NFC-e had to match the total exactly, with no room for
    // change.
    fail(ide_.modelo == 65 && !v4_ && differs(sum, vNF),
         "767-Rejeição: NFC-e com somatório dos pagamentos diferente do total da Nota Fiscal");
  }

  // Members are initialized in the order they are declared, not in the order of the constructor's
  // list: ide_ and v4_ are taken from n_, so n_ has to stay ahead of them.
  const TNFeValidarRegras& v_;
  const TNFe& n_;
  const TIde& ide_;
  core::DateTime agora_;
  bool v4_;
  // Filled by item and read by totals. A new sum needs both ends: the addition in item, at the
  // right side of the IndTot test, and its comparison.
  dec4 vTotTrib_, vFrete_, vSeg_, vOutro_, vDesc_, vII_, vIPI_, vIPIDevol_, vICMSDeson_, vPIS_, vCOFINS_, vPISServ_,
      vCOFINSServ_, vBC_, vICMS_, vBCST_, vICMSST_, vFCP_, vFCPST_, vFCPSTRet_, vICMSMonoReten_, vPISST_, vCOFINSST_,
      vProd_;
  bool faturamentoDireto_ = false;
  bool importacao_ = false;
  bool consumoOutraUF_ = false;
};

}  // namespace

// Replaces the check for the whole process, for validations on other threads too. Installing an
// empty function brings the platform's own check back.
void InstalarValidadorIE(TValidadorIE validador) {
  std::lock_guard lock(ieMutex());
  ieCheck() = std::move(validador);
}

// Tells the state at the moment of the call; another thread may install or remove a validator as
// soon as the lock is released.
bool ValidadorIEInstalado() {
  std::lock_guard lock(ieMutex());
  return static_cast<bool>(ieCheck());
}

// Both texts are trimmed before either check sees them, so an installed validator receives the
// same form as the built-in one.
bool InscricaoEstadualValida(std::string_view ie, std::string_view uf) {
  std::string i = core::trimControl(ie), u = core::trimControl(uf);
  {
    // The installed function runs with the mutex held: it cannot be replaced in mid-call, and
    // calls from several threads take turns. It must not call any of these three functions itself,
    // as a std::mutex cannot be locked twice by one thread. The block ends before the built-in
    // check, which runs unlocked.
    std::lock_guard lock(ieMutex());
    if (const TValidadorIE& f = ieCheck()) return f(i, u);
  }
  return pd::inscricaoEstadualValida(i, u);
}

// Erros describes the last call only: it is cleared first and stays empty on success. On failure
// it holds a heading with the document number, then one message per line, each ended by CR LF. All
// time rules use the given agora, so the same document and moment are judged against the same
// limits.
bool TNFeValidarRegras::Validar(core::DateTime agora) {
  Erros.clear();
  Run run(*this, agora);
  run.all();
  if (run.lines.empty()) return true;
  Erros = "Erro(s) nas Regras de negócios da NF-e: " + std::to_string(NFe.Ide.nNF) + "\r\n";
  for (const auto& l : run.lines) Erros += l + "\r\n";
  return false;
}

}  // namespace orvane::dfe::nfe
