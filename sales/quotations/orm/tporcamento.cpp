/*
 * Maps the quotation type, status and payment rows to their tables, and holds the small rules that
 * read them. Each Meta() builds its column list on the first call and returns the same descriptor
 * from then on. ObterAlicms picks between two rates of the type, asking the database only when the
 * second one could apply. The list methods work on rows already loaded: they look up a status, add
 * up payments and work out the change, or pass a write on to each row in turn.
 */
#include "sales/quotations/orm/tporcamento.h"

#include <charconv>

#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"

namespace orvane::sales {

using namespace persistence;
using core::Currency;

// Each col() call ties a member to a column name. The compiler checks the member but not the
// string, so renaming a column means changing both by hand.
const RecordMeta& TTPOrcamento::Meta() {
  // A static local set by a lambda that is called at once: the list is built a single time, even
  // if several threads make the first call together, and later calls only return the reference.
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    // The vector owns the columns through unique_ptr, so it can be moved into the descriptor but
    // not copied.
    c.push_back(col(&TTPOrcamento::cdtporcamento, "cdtporcamento", Pk));
    c.push_back(col(&TTPOrcamento::cdtppedidomaterialitorcamento, "cdtppedidomaterialitorcamento", FK));
    c.push_back(col(&TTPOrcamento::cdeventoemail, "cdeventoemail", FK));
    c.push_back(col(&TTPOrcamento::cdtpregime, "cdtpregime", FK));
    c.push_back(col(&TTPOrcamento::cdtpipi, "cdtpipi"));
    c.push_back(col(&TTPOrcamento::cdtpfrete, "cdtpfrete", FK));
    c.push_back(col(&TTPOrcamento::cdtppedidomaterial, "cdtppedidomaterial"));
    c.push_back(col(&TTPOrcamento::nmtporcamento, "nmtporcamento"));
    c.push_back(col(&TTPOrcamento::boicms, "boicms"));
    c.push_back(col(&TTPOrcamento::boipi, "boipi"));
    c.push_back(col(&TTPOrcamento::bodesconto, "bodesconto"));
    c.push_back(col(&TTPOrcamento::botpcobranca, "botpcobranca"));
    c.push_back(col(&TTPOrcamento::botpgrade, "botpgrade"));
    c.push_back(col(&TTPOrcamento::bocotacao, "bocotacao"));
    c.push_back(col(&TTPOrcamento::bodtprventregaitem, "bodtprventregaitem"));
    c.push_back(col(&TTPOrcamento::bocalculo, "bocalculo"));
    c.push_back(col(&TTPOrcamento::bofuncionariovendedor, "bofuncionariovendedor"));
    c.push_back(col(&TTPOrcamento::bofuncionarioorcamentista, "bofuncionarioorcamentista"));
    c.push_back(col(&TTPOrcamento::bonudias, "bonudias"));
    c.push_back(col(&TTPOrcamento::bofrete, "bofrete"));
    c.push_back(col(&TTPOrcamento::botransportadora, "botransportadora"));
    c.push_back(col(&TTPOrcamento::boicmssubtrib, "boicmssubtrib"));
    c.push_back(col(&TTPOrcamento::bodsdesenho, "bodsdesenho"));
    c.push_back(col(&TTPOrcamento::boexibiralternativo, "boexibiralternativo"));
    c.push_back(col(&TTPOrcamento::bocotacaoitem, "bocotacaoitem"));
    c.push_back(col(&TTPOrcamento::bonuitem, "bonuitem"));
    c.push_back(col(&TTPOrcamento::bomadeira, "bomadeira"));
    c.push_back(col(&TTPOrcamento::nudiasentrega, "nudiasentrega"));
    c.push_back(col(&TTPOrcamento::boexibirnmcliente, "boexibirnmcliente"));
    c.push_back(col(&TTPOrcamento::bofuncionario, "bofuncionario"));
    c.push_back(col(&TTPOrcamento::bofuncionariousuario, "bofuncionariousuario"));
    c.push_back(col(&TTPOrcamento::bodsobservacaoitem, "bodsobservacaoitem"));
    c.push_back(col(&TTPOrcamento::boitemalterarvalor, "boitemalterarvalor"));
    c.push_back(col(&TTPOrcamento::bodsobservacaocliente, "bodsobservacaocliente"));
    c.push_back(col(&TTPOrcamento::boitemtpicms, "boitemtpicms"));
    c.push_back(col(&TTPOrcamento::boitemtpipi, "boitemtpipi"));
    c.push_back(col(&TTPOrcamento::boitemdesenhoposicao, "boitemdesenhoposicao"));
    c.push_back(col(&TTPOrcamento::boitemdesenhorevisao, "boitemdesenhorevisao"));
    c.push_back(col(&TTPOrcamento::boitemmaterial, "boitemmaterial"));
    c.push_back(col(&TTPOrcamento::boitemcusto, "boitemcusto"));
    c.push_back(col(&TTPOrcamento::boitemrecurso, "boitemrecurso"));
    c.push_back(col(&TTPOrcamento::boclientereferencia, "boclientereferencia"));
    c.push_back(col(&TTPOrcamento::boitemperfil, "boitemperfil"));
    c.push_back(col(&TTPOrcamento::borepresentante, "borepresentante"));
    c.push_back(col(&TTPOrcamento::boclienteentrega, "boclienteentrega"));
    c.push_back(col(&TTPOrcamento::boobservacao, "boobservacao"));
    c.push_back(col(&TTPOrcamento::boobservacaointerna, "boobservacaointerna"));
    c.push_back(col(&TTPOrcamento::nudiasvalidade, "nudiasvalidade"));
    c.push_back(col(&TTPOrcamento::boitemnuprazoentrega, "boitemnuprazoentrega"));
    c.push_back(col(&TTPOrcamento::boitemdtaprovacao, "boitemdtaprovacao"));
    c.push_back(col(&TTPOrcamento::boitemmaterialcofins, "boitemmaterialcofins"));
    c.push_back(col(&TTPOrcamento::boitemmaterialpis, "boitemmaterialpis"));
    // Five of these markup percentages (frete, embalagem, seguro, despesaadministrativa,
    // despesacomercial) have a switch of the same ending further down. prmarkuplucro and
    // prmarkupircs have none, and bomarkupcpp is a switch with no percentage column beside it.
    c.push_back(col(&TTPOrcamento::prmarkupfrete, "prmarkupfrete"));
    c.push_back(col(&TTPOrcamento::prmarkupembalagem, "prmarkupembalagem"));
    c.push_back(col(&TTPOrcamento::prmarkupseguro, "prmarkupseguro"));
    c.push_back(col(&TTPOrcamento::prmarkupdespesaadministrativa, "prmarkupdespesaadministrativa"));
    c.push_back(col(&TTPOrcamento::prmarkupdespesacomercial, "prmarkupdespesacomercial"));
    c.push_back(col(&TTPOrcamento::prmarkuplucro, "prmarkuplucro"));
    c.push_back(col(&TTPOrcamento::prmarkupircs, "prmarkupircs"));
    c.push_back(col(&TTPOrcamento::bomarkupfrete, "bomarkupfrete"));
    c.push_back(col(&TTPOrcamento::bomarkupembalagem, "bomarkupembalagem"));
    c.push_back(col(&TTPOrcamento::bomarkupseguro, "bomarkupseguro"));
    c.push_back(col(&TTPOrcamento::bomarkupdespesaadministrativa, "bomarkupdespesaadministrativa"));
    c.push_back(col(&TTPOrcamento::bomarkupdespesacomercial, "bomarkupdespesacomercial"));
    c.push_back(col(&TTPOrcamento::bomarkupcpp, "bomarkupcpp"));
    // The pis, cofins, irpj, csll and simples rates come in pairs, one plain and one ending in
    // servico. aliss, alicms and alipi are single columns, so code that chooses by service cannot
    // treat all the rates alike.
    c.push_back(col(&TTPOrcamento::aliss, "aliss"));
    c.push_back(col(&TTPOrcamento::alicms, "alicms"));
    c.push_back(col(&TTPOrcamento::alpisservico, "alpisservico"));
    c.push_back(col(&TTPOrcamento::alpis, "alpis"));
    c.push_back(col(&TTPOrcamento::alcofinsservico, "alcofinsservico"));
    c.push_back(col(&TTPOrcamento::alcofins, "alcofins"));
    c.push_back(col(&TTPOrcamento::alirpj, "alirpj"));
    c.push_back(col(&TTPOrcamento::alirpjservico, "alirpjservico"));
    c.push_back(col(&TTPOrcamento::alcsll, "alcsll"));
    c.push_back(col(&TTPOrcamento::alcsllservico, "alcsllservico"));
    c.push_back(col(&TTPOrcamento::alsimples, "alsimples"));
    c.push_back(col(&TTPOrcamento::alsimplesservico, "alsimplesservico"));
    c.push_back(col(&TTPOrcamento::alipi, "alipi"));
    c.push_back(col(&TTPOrcamento::boitemrecursoalteravalor, "boitemrecursoalteravalor"));
    c.push_back(col(&TTPOrcamento::boitemrecursopreparacao, "boitemrecursopreparacao"));
    c.push_back(col(&TTPOrcamento::boitemrecursooperacao, "boitemrecursooperacao"));
    c.push_back(col(&TTPOrcamento::boitcontcliente, "boitcontcliente"));
    c.push_back(col(&TTPOrcamento::boanalisecritica, "boanalisecritica"));
    c.push_back(col(&TTPOrcamento::boitemdesconto, "boitemdesconto"));
    c.push_back(col(&TTPOrcamento::dstituloemail, "dstituloemail"));
    c.push_back(col(&TTPOrcamento::dsassuntoemail, "dsassuntoemail"));
    c.push_back(col(&TTPOrcamento::emailcopia, "emailcopia"));
    c.push_back(col(&TTPOrcamento::boitemdescricao, "boitemdescricao"));
    c.push_back(col(&TTPOrcamento::bocomercial, "bocomercial"));
    c.push_back(col(&TTPOrcamento::bocaldeiraria, "bocaldeiraria"));
    c.push_back(col(&TTPOrcamento::bocertificado, "bocertificado"));
    c.push_back(col(&TTPOrcamento::boinftecnica, "boinftecnica"));
    c.push_back(col(&TTPOrcamento::boitemetapa, "boitemetapa"));
    c.push_back(col(&TTPOrcamento::boreportanalitico, "boreportanalitico"));
    c.push_back(col(&TTPOrcamento::boreportorcamento, "boreportorcamento"));
    c.push_back(col(&TTPOrcamento::boitemmaterialformula, "boitemmaterialformula"));
    c.push_back(col(&TTPOrcamento::boitemcondpagto, "boitemcondpagto"));
    c.push_back(col(&TTPOrcamento::boobservacaocopiar, "boobservacaocopiar"));
    c.push_back(col(&TTPOrcamento::dsobservacao, "dsobservacao"));
    c.push_back(col(&TTPOrcamento::boitemvlminimo, "boitemvlminimo"));
    c.push_back(col(&TTPOrcamento::boitemdescontomaximo, "boitemdescontomaximo"));
    c.push_back(col(&TTPOrcamento::bocontrato, "bocontrato"));
    c.push_back(col(&TTPOrcamento::boitemdesenhoanterior, "boitemdesenhoanterior"));
    c.push_back(col(&TTPOrcamento::bocopiardiasemana, "bocopiardiasemana"));
    c.push_back(col(&TTPOrcamento::bogerarrequisicaoproducao, "bogerarrequisicaoproducao"));
    c.push_back(col(&TTPOrcamento::boitemanalisecritica, "boitemanalisecritica"));
    c.push_back(col(&TTPOrcamento::boacrescimo, "boacrescimo"));
    c.push_back(col(&TTPOrcamento::boitemacrescimo, "boitemacrescimo"));
    c.push_back(col(&TTPOrcamento::boproduto, "boproduto"));
    c.push_back(col(&TTPOrcamento::boitemtp, "boitemtp"));
    c.push_back(col(&TTPOrcamento::boprmulta, "boprmulta"));
    c.push_back(col(&TTPOrcamento::boprmoradiaria, "boprmoradiaria"));
    c.push_back(col(&TTPOrcamento::boitemperiodicidade, "boitemperiodicidade"));
    c.push_back(col(&TTPOrcamento::bonudiasrescisao, "bonudiasrescisao"));
    c.push_back(col(&TTPOrcamento::boitemcdperiodicidade, "boitemcdperiodicidade"));
    // Five tag fields, each with a switch (bodstag) and a text column (nmdstag) of the same
    // number. The pairs are not kept together: 4 follows the first three texts, and 5 is
    // registered later on.
    c.push_back(col(&TTPOrcamento::bodstag, "bodstag"));
    c.push_back(col(&TTPOrcamento::bodstag2, "bodstag2"));
    c.push_back(col(&TTPOrcamento::bodstag3, "bodstag3"));
    c.push_back(col(&TTPOrcamento::bonudiasmedicao, "bonudiasmedicao"));
    c.push_back(col(&TTPOrcamento::nmdstag, "nmdstag"));
    c.push_back(col(&TTPOrcamento::nmdstag2, "nmdstag2"));
    c.push_back(col(&TTPOrcamento::nmdstag3, "nmdstag3"));
    c.push_back(col(&TTPOrcamento::bodstag4, "bodstag4"));
    c.push_back(col(&TTPOrcamento::nmdstag4, "nmdstag4"));
    c.push_back(col(&TTPOrcamento::boiss, "boiss"));
    c.push_back(col(&TTPOrcamento::bojustificarmudancastatus, "bojustificarmudancastatus"));
    c.push_back(col(&TTPOrcamento::boitemvlunitariotpcobranca, "boitemvlunitariotpcobranca"));
    c.push_back(col(&TTPOrcamento::nmperiodicidade, "nmperiodicidade"));
    c.push_back(col(&TTPOrcamento::dsnudias, "dsnudias"));
    c.push_back(col(&TTPOrcamento::dsreferencia, "dsreferencia"));
    c.push_back(col(&TTPOrcamento::dsorcamentista, "dsorcamentista"));
    c.push_back(col(&TTPOrcamento::dsrepresentante, "dsrepresentante"));
    c.push_back(col(&TTPOrcamento::dsresponsavel, "dsresponsavel"));
    c.push_back(col(&TTPOrcamento::nmdstag5, "nmdstag5"));
    c.push_back(col(&TTPOrcamento::bodstag5, "bodstag5"));
    c.push_back(col(&TTPOrcamento::bodigitardtemissao, "bodigitardtemissao"));
    c.push_back(col(&TTPOrcamento::boprioridade, "boprioridade"));
    c.push_back(col(&TTPOrcamento::boitemdesenho, "boitemdesenho"));
    c.push_back(col(&TTPOrcamento::bogerarcotacao, "bogerarcotacao"));
    c.push_back(col(&TTPOrcamento::bogerarcotacaoitorcamento, "bogerarcotacaoitorcamento"));
    c.push_back(col(&TTPOrcamento::boitemprecoinicialfinal, "boitemprecoinicialfinal"));
    c.push_back(col(&TTPOrcamento::boclienteobrigatorio, "boclienteobrigatorio"));
    c.push_back(col(&TTPOrcamento::boorcamentistausuario, "boorcamentistausuario"));
    c.push_back(col(&TTPOrcamento::botpag, "botpag"));
    c.push_back(col(&TTPOrcamento::boipiproduto, "boipiproduto"));
    c.push_back(col(&TTPOrcamento::borepresentanteusuario, "borepresentanteusuario"));
    c.push_back(col(&TTPOrcamento::borepresentanteobrigatorio, "borepresentanteobrigatorio"));
    c.push_back(col(&TTPOrcamento::boitemcustoproduto, "boitemcustoproduto"));
    c.push_back(col(&TTPOrcamento::bocopiaratualizarvlunitario, "bocopiaratualizarvlunitario"));
    c.push_back(col(&TTPOrcamento::boitemavisoprodutorepetido, "boitemavisoprodutorepetido"));
    c.push_back(col(&TTPOrcamento::boitematendidoalterar, "boitematendidoalterar"));
    c.push_back(col(&TTPOrcamento::boitemmaterialmetodoprocesso, "boitemmaterialmetodoprocesso"));
    c.push_back(col(&TTPOrcamento::boitemvlunitariomaiorvenda, "boitemvlunitariomaiorvenda"));
    c.push_back(col(&TTPOrcamento::bofretentotal, "bofretentotal"));
    c.push_back(col(&TTPOrcamento::bonurevisao, "bonurevisao"));
    c.push_back(col(&TTPOrcamento::botppreco, "botppreco"));
    c.push_back(col(&TTPOrcamento::boitemqtpecamultiplo, "boitemqtpecamultiplo"));
    c.push_back(col(&TTPOrcamento::boorcamentoatravesdeobrigatorio, "boorcamentoatravesdeobrigatorio"));
    c.push_back(col(&TTPOrcamento::boclienteentregaobrigatorio, "boclienteentregaobrigatorio"));
    c.push_back(col(&TTPOrcamento::bolistapreco, "bolistapreco"));
    c.push_back(col(&TTPOrcamento::bohidetpequipamentodisable, "bohidetpequipamentodisable"));
    c.push_back(col(&TTPOrcamento::bocondpagto, "bocondpagto"));
    c.push_back(col(&TTPOrcamento::boitemfreteitem, "boitemfreteitem"));
    c.push_back(col(&TTPOrcamento::boitemmaterialnrecupera, "boitemmaterialnrecupera"));
    c.push_back(col(&TTPOrcamento::boircsnabaterlucro, "boircsnabaterlucro"));
    c.push_back(col(&TTPOrcamento::dslbldtentrega, "dslbldtentrega"));
    c.push_back(col(&TTPOrcamento::botpband, "botpband"));
    c.push_back(col(&TTPOrcamento::boativar, "boativar"));
    c.push_back(col(&TTPOrcamento::boaplicaricms, "boaplicaricms"));
    c.push_back(col(&TTPOrcamento::bocopiaratualizarimpostos, "bocopiaratualizarimpostos"));
    c.push_back(col(&TTPOrcamento::boatualizarvaloratual, "boatualizarvaloratual"));
    // ObterAlicms returns this rate in place of alicms when its conditions hold; zero or less
    // turns that choice off. alicmsretnormal takes no part in that method.
    c.push_back(col(&TTPOrcamento::alicmsret, "alicmsret"));
    c.push_back(col(&TTPOrcamento::alicmsretnormal, "alicmsretnormal"));
    c.push_back(col(&TTPOrcamento::bondeclinarautomaticamente, "bondeclinarautomaticamente"));
    // Naming the parent's Meta() here builds the parent descriptor first if it does not exist yet.
    // The last argument is a factory, which lets generic code create a TTPOrcamento without
    // knowing its type.
    return RecordMeta("tporcamento", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TTPOrcamento>(); });
  }();
  // The reference stays valid until static objects are destroyed at exit, so its address can be
  // kept, as the registration of the quotation records relies on.
  return meta;
}

// Built once on first use, in the same way as the descriptor of the quotation type.
// TstorcamentoList answers its questions from rows of this table.
const RecordMeta& TStOrcamento::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TStOrcamento::cdstorcamento, "cdstorcamento", Pk));
    c.push_back(col(&TStOrcamento::nmstorcamento, "nmstorcamento"));
    c.push_back(col(&TStOrcamento::nucor, "nucor"));
    // These switches are separate columns, so a status can allow one action and not another. For
    // bogerarinfo, the list method of the same name counts the exact text "S" as set and nothing
    // else.
    c.push_back(col(&TStOrcamento::bonovo, "bonovo"));
    c.push_back(col(&TStOrcamento::boalterar, "boalterar"));
    c.push_back(col(&TStOrcamento::boexcluir, "boexcluir"));
    c.push_back(col(&TStOrcamento::bogerarinfo, "bogerarinfo"));
    c.push_back(col(&TStOrcamento::nuordem, "nuordem"));
    c.push_back(col(&TStOrcamento::boanalisecritica, "boanalisecritica"));
    c.push_back(col(&TStOrcamento::boativar, "boativar"));
    return RecordMeta("storcamento", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TStOrcamento>(); });
  }();
  return meta;
}

// Built once on first use like the two above. The rows it describes are what TorcamentoTPagList
// adds up and writes.
const RecordMeta& TOrcamentoTPag::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    // The key is the row's own code, not the quotation's, so one quotation can have several
    // payment rows, even two with the same cdtpag. That is why f_vltroco adds the cash rows
    // together.
    c.push_back(col(&TOrcamentoTPag::cdorcamentotpag, "cdorcamentotpag", Pk));
    c.push_back(col(&TOrcamentoTPag::cdorcamento, "cdorcamento", FK));
    c.push_back(col(&TOrcamentoTPag::cdtpcobranca, "cdtpcobranca", FK));
    c.push_back(col(&TOrcamentoTPag::cdtpag, "cdtpag", FK));
    c.push_back(col(&TOrcamentoTPag::cdtband, "cdtband", FK));
    // The amount that the list's sums and the change are worked out from. It is the one column in
    // these three tables registered with AObrigatorio.
    c.push_back(col(&TOrcamentoTPag::vlorcamentotpag, "vlorcamentotpag", AObrigatorio));
    c.push_back(col(&TOrcamentoTPag::dtprorrogacao, "dtprorrogacao"));
    return RecordMeta("orcamentotpag", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TOrcamentoTPag>(); });
  }();
  return meta;
}

// Chooses the ICMS rate for a fiscal code. With alicms 18 and alicmsret 12, a code found in ncmret
// gives 12; a code not found there, or bonaceitaret "S", gives 18.
double TTPOrcamento::ObterAlicms(const std::string& nuclfiscal, const std::string& bonaceitaret) const {
  // Zero here settles the matter before anything else is looked at: a type with alicms 0 gives 0
  // even when alicmsret is filled in.
  if (alicms == 0) return 0;
  // Only the exact text "S" rules out the second rate; an empty string or a lower-case "s" does
  // not. Testing this first spares the parsing and the database lookup when the answer is alicms
  // anyway.
  if (alicmsret > 0 && bonaceitaret != "S") {
    std::int32_t ncm = 0;
    const char* b = nuclfiscal.data();
    const char* e = b + nuclfiscal.size();
    // from_chars throws nothing and skips no spaces: it reports failure in erro and leaves p where
    // it stopped. Text too large for 32 bits, such as "99999999999", comes back as an error
    // instead of a wrapped number.
    auto [p, erro] = std::from_chars(b, e, ncm);
    // The whole text must be a number. "22071000" passes, while "2207.10.00" stops at the first
    // dot, so p is not e and the rate falls back to alicms. A leading zero is lost, "01012100"
    // becoming 1012100, and a negative number is refused.
    const bool numero = !nuclfiscal.empty() && erro == std::errc() && p == e && ncm >= 0;
    // The lookup is given the company of the current session, so a session must be in place by
    // now. It runs on every call that gets this far, which matters when many items are priced in a
    // loop.
    if (numero && XRegistro::CodigoExiste("ncmret", ncm, session().cdempresa())) return alicmsret;
  }
  // Reached when the second rate is off or refused, when the code is not a plain number, and when
  // it is not found in ncmret.
  return alicms;
}

// Shares its name with the field it reads: the method takes a status code, the field belongs to
// the row found for it.
bool TstorcamentoList::bogerarinfo(std::int32_t cdstorcamento) const {
  const int i = indice(cdstorcamento);
  // The index is tested first, so a code that is not in the list gives false instead of reading
  // outside it. Callers cannot tell that case from a status whose switch is off.
  return i >= 0 && items[i]->bogerarinfo == "S";
}

// Returns a copy, so the text stays valid after the list changes.
std::string TstorcamentoList::nmstorcamento(std::int32_t cdstorcamento) const {
  const int i = indice(cdstorcamento);
  // A code not in the list gives an empty string, the same result as a status stored without a
  // name.
  return i < 0 ? std::string() : items[i]->nmstorcamento;
}

// Sums every row whatever its means of payment, negative amounts included; an empty list gives
// zero. f_vltroco starts from this figure.
Currency TorcamentoTPagList::vlorcamentotpag() const {
  Currency s;
  for (const auto& r : items) s += r->vlorcamentotpag;
  return s;
}

// Returns the amount of the first row with cdtpag 1 and stops there: cash rows of 30 and 20 give
// 30. The result depends on the order of the list, unlike the cash sum in f_vltroco.
Currency TorcamentoTPagList::F_vldinheiro() const {
  for (const auto& r : items)
    if (r->cdtpag == 1) return r->vlorcamentotpag;
  // No cash row gives zero, which looks the same as a cash row with amount zero.
  return {};
}

// The change is the smaller of the excess over the total and the cash received. For a total of
// 100, card 70 and cash 50 give 20; card 110 and cash 5 give an excess of 15 but change of 5; card
// 120 alone gives zero.
Currency TorcamentoTPagList::f_vltroco(Currency vltotal) const {
  const Currency soma = vlorcamentotpag();
  // Payments that fall short or match exactly owe nothing. Past this line the excess is above
  // zero, so the change can never come out negative.
  if (soma <= vltotal) return {};
  // Change is owed only when some of it was paid in cash, and is given back
  // out of that cash: what the other means pay above the total is no change,
  // and the payment check refuses it.
  Currency dinheiro;
  // Rows with a zero or negative amount are left out, so they cannot reduce the cash available for
  // change. They still count in soma, where a negative row lowers the excess.
  for (const auto& r : items)
    if (r->cdtpag == 1 && r->vlorcamentotpag > Currency()) dinheiro += r->vlorcamentotpag;
  const Currency troco = soma - vltotal;
  // With no cash row dinheiro is still zero, and the cap then brings the change down to zero.
  return troco > dinheiro ? dinheiro : troco;
}

// Calls Delete on each row in list order and passes boscript on unchanged. The rows stay in the
// list afterwards, so it still holds them and the sums above still count them.
void TorcamentoTPagList::Excluir(bool boscript) {
  for (auto& r : items) r->Delete(boscript);
}
// Inserts each row as it stands, in list order. It does not set cdorcamento, so the rows must
// already carry the code of their quotation.
void TorcamentoTPagList::SQLInsert(bool boscript) {
  for (auto& r : items) r->Insert(boscript);
}
// Calls Update on the rows held now, with no script option. A row taken out of the list beforehand
// is not touched here, so its removal has to be written separately.
void TorcamentoTPagList::update() {
  for (auto& r : items) r->Update();
}

}  // namespace orvane::sales
