/*
 * Loads one company with the records and lists that hang from it, then answers questions from the
 * loaded members: plain registration numbers, tax rates, mask levels, missing fields. Other
 * libraries add their own lists through registrarDetalheEmpresa, and the constructor creates an
 * object for each entry registered by then. CarregarEmpresa has to run before the questions are
 * asked, since it fills the members they read. An object can be loaded again, because each load
 * first clears the previous company. List classes for companies and regimes and the registration
 * of the record types complete the code.
 */
#include "session/company/orm/empresa.h"

#include <algorithm>
#include <stdexcept>

#include "core/errors.h"
#include "core/text.h"
#include "session/company/orm/rmatividade.h"
#include "session/company/orm/serie.h"
#include "session/payment/orm/condpagto.h"
#include "session/reference/orm/cfop.h"
#include "session/reference/orm/situacao.h"
#include "persistence/rotina/interbase.h"
#include "persistence/sessioncontext.h"

namespace orvane::masterdata {

using namespace persistence;

// Describes the table on the first call and returns the same object from then on; C++ runs such a
// static initialiser once even when several threads arrive together. CarregarEmpresa clears the
// members by walking this column list, so a member without a line here would keep its old value. A
// new column needs both the member and its line.
const RecordMeta& TEmpresa::Meta() {
  static const RecordMeta meta = [] {
    // The column objects are owned here and then handed over to RecordMeta. The plain pointers
    // that loops over meta().columns() receive belong to that static object and must not be
    // deleted.
    std::vector<std::unique_ptr<Column>> c;
    // The one column marked Pk. CarregarEmpresa passes this code on to the lists and configuration
    // records, and 0 stands for no company.
    c.push_back(col(&TEmpresa::cdempresa, "cdempresa", Pk));
    c.push_back(col(&TEmpresa::nmempresa, "nmempresa"));
    c.push_back(col(&TEmpresa::rzsocial, "rzsocial"));
    c.push_back(col(&TEmpresa::dsendereco, "dsendereco"));
    c.push_back(col(&TEmpresa::dsnumero, "dsnumero"));
    c.push_back(col(&TEmpresa::dscomplemento, "dscomplemento"));
    c.push_back(col(&TEmpresa::nmbairro, "nmbairro"));
    c.push_back(col(&TEmpresa::nucxpostal, "nucxpostal"));
    c.push_back(col(&TEmpresa::nucep, "nucep"));
    // cduf and cdmunicipio are codes only. CarregarEmpresa follows them into the uf and municipio
    // records when they are not 0, and get_aliquota_destino uses cduf as the origin state.
    c.push_back(col(&TEmpresa::cduf, "cduf"));
    c.push_back(col(&TEmpresa::cdmunicipio, "cdmunicipio"));
    c.push_back(col(&TEmpresa::nufone1, "nufone1"));
    c.push_back(col(&TEmpresa::nufax, "nufax"));
    c.push_back(col(&TEmpresa::email, "email"));
    c.push_back(col(&TEmpresa::homepage, "homepage"));
    c.push_back(col(&TEmpresa::nucnpj, "nucnpj"));
    c.push_back(col(&TEmpresa::nuinscest, "nuinscest"));
    c.push_back(col(&TEmpresa::nuinscmunicipal, "nuinscmunicipal"));
    c.push_back(col(&TEmpresa::nucnae, "nucnae"));
    c.push_back(col(&TEmpresa::nmresponsavel, "nmresponsavel"));
    // Compared as text in get_cdtpregimeicms, which looks for exactly "2" or "3"; a stored "02"
    // would fall into its other branch.
    c.push_back(col(&TEmpresa::cdtpregimetributario, "cdtpregimetributario"));
    c.push_back(col(&TEmpresa::cdtpregime, "cdtpregime"));
    c.push_back(col(&TEmpresa::cdtpempresa, "cdtpempresa"));
    c.push_back(col(&TEmpresa::bosubstituto, "bosubstituto"));
    c.push_back(col(&TEmpresa::boret, "boret"));
    c.push_back(col(&TEmpresa::cdnfseregimeespecialtributacao, "cdnfseregimeespecialtributacao"));
    c.push_back(col(&TEmpresa::cdnfseregimeapuracaosn, "cdnfseregimeapuracaosn"));
    c.push_back(col(&TEmpresa::cdoptantesn, "cdoptantesn"));
    // With 0 here contador keeps its empty texts, and ObterNmContador and ObterNucpfContador have
    // only the company's own columns to give.
    c.push_back(col(&TEmpresa::cdfornecedor, "cdfornecedor"));
    // This name and nucpfcontador below take precedence over the supplier row that cdfornecedor
    // points to; they are filled only when the company states them itself.
    c.push_back(col(&TEmpresa::nmcontador, "nmcontador"));
    c.push_back(col(&TEmpresa::nucpfcontador, "nucpfcontador"));
    c.push_back(col(&TEmpresa::nucrc, "nucrc"));
    c.push_back(col(&TEmpresa::nmcontato, "nmcontato"));
    c.push_back(col(&TEmpresa::nuversao, "nuversao"));
    c.push_back(col(&TEmpresa::qtpedidosavaliacao, "qtpedidosavaliacao"));
    c.push_back(col(&TEmpresa::tsdfe, "tsdfe"));
    c.push_back(col(&TEmpresa::tsdfeproximaconsulta, "tsdfeproximaconsulta"));
    c.push_back(col(&TEmpresa::cdplcontacterpa, "cdplcontacterpa"));
    c.push_back(col(&TEmpresa::cdcntcustocterpa, "cdcntcustocterpa"));
    c.push_back(col(&TEmpresa::cdplcontarpa, "cdplcontarpa"));
    c.push_back(col(&TEmpresa::cdcntcustorpa, "cdcntcustorpa"));
    c.push_back(col(&TEmpresa::boentrada, "boentrada"));
    c.push_back(col(&TEmpresa::boentradacheckncm, "boentradacheckncm"));
    c.push_back(col(&TEmpresa::boentradarateionremover, "boentradarateionremover"));
    c.push_back(col(&TEmpresa::tpsequencianuautpagto, "tpsequencianuautpagto"));
    c.push_back(col(&TEmpresa::boordcompra, "boordcompra"));
    c.push_back(col(&TEmpresa::dspathordcompra, "dspathordcompra"));
    c.push_back(col(&TEmpresa::boordcomprapesagem, "boordcomprapesagem"));
    c.push_back(col(&TEmpresa::botpestadomel, "botpestadomel"));
    c.push_back(col(&TEmpresa::botppreestufa, "botppreestufa"));
    c.push_back(col(&TEmpresa::bopedidomaterial, "bopedidomaterial"));
    c.push_back(col(&TEmpresa::dspathpedidomaterial, "dspathpedidomaterial"));
    c.push_back(col(&TEmpresa::borequisicao, "borequisicao"));
    c.push_back(col(&TEmpresa::bosolicitacaocompra, "bosolicitacaocompra"));
    c.push_back(col(&TEmpresa::bocliente, "bocliente"));
    c.push_back(col(&TEmpresa::dspathcliente, "dspathcliente"));
    c.push_back(col(&TEmpresa::boitcontclientefoneobrigatorio, "boitcontclientefoneobrigatorio"));
    c.push_back(col(&TEmpresa::boclientecnpjbuscarreceita, "boclientecnpjbuscarreceita"));
    c.push_back(col(&TEmpresa::boclientecnpjobrigatorio, "boclientecnpjobrigatorio"));
    c.push_back(col(&TEmpresa::boclientecnpjrepetido, "boclientecnpjrepetido"));
    c.push_back(col(&TEmpresa::boclientecpfobrigatorio, "boclientecpfobrigatorio"));
    c.push_back(col(&TEmpresa::boclientecpfrepetido, "boclientecpfrepetido"));
    c.push_back(col(&TEmpresa::clientenovopadraotppessoa, "clientenovopadraotppessoa"));
    c.push_back(col(&TEmpresa::boclientecdreduzido, "boclientecdreduzido"));
    c.push_back(col(&TEmpresa::boclientecadastro, "boclientecadastro"));
    c.push_back(col(&TEmpresa::boclientefinanceiro, "boclientefinanceiro"));
    c.push_back(col(&TEmpresa::boclienteobservacao, "boclienteobservacao"));
    c.push_back(col(&TEmpresa::boclienteoutros, "boclienteoutros"));
    c.push_back(col(&TEmpresa::boclienteproduto, "boclienteproduto"));
    c.push_back(col(&TEmpresa::boclienteproprietario, "boclienteproprietario"));
    c.push_back(col(&TEmpresa::boclienteproprietarioaviso, "boclienteproprietarioaviso"));
    c.push_back(col(&TEmpresa::boclienteproprietarioobrigato, "boclienteproprietarioobrigato"));
    c.push_back(col(&TEmpresa::boclienteproprietarionome, "boclienteproprietarionome"));
    c.push_back(col(&TEmpresa::boclienteproprietariocpfcnpj, "boclienteproprietariocpfcnpj"));
    c.push_back(col(&TEmpresa::boclienteproprietarioprsocio, "boclienteproprietarioprsocio"));
    c.push_back(col(&TEmpresa::boclientecpfproprietariodebito, "boclientecpfproprietariodebito"));
    c.push_back(col(&TEmpresa::boclienteenderecoobrigatorio, "boclienteenderecoobrigatorio"));
    c.push_back(col(&TEmpresa::boclienteenderecorepetido, "boclienteenderecorepetido"));
    c.push_back(col(&TEmpresa::boclienteemailjuridicaobrigato, "boclienteemailjuridicaobrigato"));
    c.push_back(col(&TEmpresa::boclientefuncionariovendedor, "boclientefuncionariovendedor"));
    c.push_back(col(&TEmpresa::boclientermatividade, "boclientermatividade"));
    c.push_back(col(&TEmpresa::boclientermatividadeobrigato, "boclientermatividadeobrigato"));
    c.push_back(col(&TEmpresa::boclientemensalidade, "boclientemensalidade"));
    c.push_back(col(&TEmpresa::boclientefoneobrigatorio, "boclientefoneobrigatorio"));
    c.push_back(col(&TEmpresa::boclientetpcliente, "boclientetpcliente"));
    c.push_back(col(&TEmpresa::boclientetpclienteobrigatorio, "boclientetpclienteobrigatorio"));
    c.push_back(col(&TEmpresa::boclientetpregimeobrigatorio, "boclientetpregimeobrigatorio"));
    c.push_back(col(&TEmpresa::boequipamento, "boequipamento"));
    c.push_back(col(&TEmpresa::equipamentonupatrimonionome, "equipamentonupatrimonionome"));
    c.push_back(col(&TEmpresa::dspathequipamento, "dspathequipamento"));
    c.push_back(col(&TEmpresa::equipamentonuserienome, "equipamentonuserienome"));
    c.push_back(col(&TEmpresa::bometrologia, "bometrologia"));
    c.push_back(col(&TEmpresa::dspathmetrologia, "dspathmetrologia"));
    c.push_back(col(&TEmpresa::bofornecedor, "bofornecedor"));
    c.push_back(col(&TEmpresa::bofornecedorcnpjobrigatorio, "bofornecedorcnpjobrigatorio"));
    c.push_back(col(&TEmpresa::bofornecedorcnpjrepetido, "bofornecedorcnpjrepetido"));
    c.push_back(col(&TEmpresa::bofornecedorcpfobrigatorio, "bofornecedorcpfobrigatorio"));
    c.push_back(col(&TEmpresa::bofornecedorcpfrepetido, "bofornecedorcpfrepetido"));
    c.push_back(col(&TEmpresa::dspathfornecedor, "dspathfornecedor"));
    c.push_back(col(&TEmpresa::bofornecedorcdreduzido, "bofornecedorcdreduzido"));
    c.push_back(col(&TEmpresa::bofornecedorpreselecao, "bofornecedorpreselecao"));
    c.push_back(col(&TEmpresa::bofornecedorconsulta, "bofornecedorconsulta"));
    c.push_back(col(&TEmpresa::bofornecedoriqf, "bofornecedoriqf"));
    c.push_back(col(&TEmpresa::nuiqfavaliacao, "nuiqfavaliacao"));
    c.push_back(col(&TEmpresa::dtinicioiqf, "dtinicioiqf"));
    c.push_back(col(&TEmpresa::bofornecedorrmatividade, "bofornecedorrmatividade"));
    c.push_back(col(&TEmpresa::bofornecedortpobrigatorio, "bofornecedortpobrigatorio"));
    c.push_back(col(&TEmpresa::bopaciente, "bopaciente"));
    c.push_back(col(&TEmpresa::boprofissional, "boprofissional"));
    c.push_back(col(&TEmpresa::botransportadora, "botransportadora"));
    c.push_back(col(&TEmpresa::botransportadorabanco, "botransportadorabanco"));
    c.push_back(col(&TEmpresa::dspathtransportadora, "dspathtransportadora"));
    c.push_back(col(&TEmpresa::nucntcontabiltransportadora, "nucntcontabiltransportadora"));
    c.push_back(col(&TEmpresa::botransportadoracdreduzido, "botransportadoracdreduzido"));
    c.push_back(col(&TEmpresa::botransportadoranuinss, "botransportadoranuinss"));
    c.push_back(col(&TEmpresa::botransportadoraobrigatorio, "botransportadoraobrigatorio"));
    c.push_back(col(&TEmpresa::botransportadoravale, "botransportadoravale"));
    c.push_back(col(&TEmpresa::bocontrato, "bocontrato"));
    c.push_back(col(&TEmpresa::bolistapreco, "bolistapreco"));
    c.push_back(col(&TEmpresa::boorcamento, "boorcamento"));
    c.push_back(col(&TEmpresa::dspathorcamento, "dspathorcamento"));
    c.push_back(col(&TEmpresa::dspathitorcamento, "dspathitorcamento"));
    c.push_back(col(&TEmpresa::bofileitorcamentotoordproducao, "bofileitorcamentotoordproducao"));
    c.push_back(col(&TEmpresa::boorcamentonmproduto, "boorcamentonmproduto"));
    c.push_back(col(&TEmpresa::bodureza, "bodureza"));
    c.push_back(col(&TEmpresa::boorcamentolocalizarhorario, "boorcamentolocalizarhorario"));
    c.push_back(col(&TEmpresa::boorcamentorepresentanteview, "boorcamentorepresentanteview"));
    c.push_back(col(&TEmpresa::bopedido, "bopedido"));
    c.push_back(col(&TEmpresa::dspathpedido, "dspathpedido"));
    c.push_back(col(&TEmpresa::boconferenciapedido, "boconferenciapedido"));
    c.push_back(col(&TEmpresa::emailpedido, "emailpedido"));
    c.push_back(col(&TEmpresa::bopedidocorlinha, "bopedidocorlinha"));
    c.push_back(col(&TEmpresa::bopedidomanager, "bopedidomanager"));
    c.push_back(col(&TEmpresa::bopedidotemporizador, "bopedidotemporizador"));
    c.push_back(col(&TEmpresa::boappintegracao, "boappintegracao"));
    c.push_back(col(&TEmpresa::bopedidoncheckestoque, "bopedidoncheckestoque"));
    c.push_back(col(&TEmpresa::dsitpedidodesenho, "dsitpedidodesenho"));
    c.push_back(col(&TEmpresa::bonupedido, "bonupedido"));
    c.push_back(col(&TEmpresa::bopedidorepresentanteview, "bopedidorepresentanteview"));
    c.push_back(col(&TEmpresa::botprevisaocomercial, "botprevisaocomercial"));
    c.push_back(col(&TEmpresa::borepresentante, "borepresentante"));
    c.push_back(col(&TEmpresa::bocomissaofaixa, "bocomissaofaixa"));
    c.push_back(col(&TEmpresa::borepresentanteobrigatorio, "borepresentanteobrigatorio"));
    c.push_back(col(&TEmpresa::prsupersimples, "prsupersimples"));
    c.push_back(col(&TEmpresa::prdespesaoperacional, "prdespesaoperacional"));
    c.push_back(col(&TEmpresa::nunsucte, "nunsucte"));
    c.push_back(col(&TEmpresa::numaxnsucte, "numaxnsucte"));
    c.push_back(col(&TEmpresa::nunsu, "nunsu"));
    c.push_back(col(&TEmpresa::numaxnsu, "numaxnsu"));
    c.push_back(col(&TEmpresa::bodfecienciaautomatico, "bodfecienciaautomatico"));
    c.push_back(col(&TEmpresa::bodistribuicaodfencheckhora, "bodistribuicaodfencheckhora"));
    c.push_back(col(&TEmpresa::hrconsultadfe, "hrconsultadfe"));
    c.push_back(col(&TEmpresa::bocte, "bocte"));
    c.push_back(col(&TEmpresa::nudiaprevisaoentregacte, "nudiaprevisaoentregacte"));
    c.push_back(col(&TEmpresa::boctemensagemcontratada, "boctemensagemcontratada"));
    c.push_back(col(&TEmpresa::boctemensagemveiculo, "boctemensagemveiculo"));
    c.push_back(col(&TEmpresa::bocteimpressaorpa, "bocteimpressaorpa"));
    c.push_back(col(&TEmpresa::dspathcte, "dspathcte"));
    c.push_back(col(&TEmpresa::boctedigitardtemissao, "boctedigitardtemissao"));
    c.push_back(col(&TEmpresa::emailcopiacte, "emailcopiacte"));
    c.push_back(col(&TEmpresa::bocteseguradora, "bocteseguradora"));
    c.push_back(col(&TEmpresa::cdcteformapagamento, "cdcteformapagamento"));
    c.push_back(col(&TEmpresa::boctetransportadoratpregime, "boctetransportadoratpregime"));
    c.push_back(col(&TEmpresa::dsxcaracser, "dsxcaracser"));
    c.push_back(col(&TEmpresa::bocteexcluir, "bocteexcluir"));
    c.push_back(col(&TEmpresa::boctevlfretemaior, "boctevlfretemaior"));
    c.push_back(col(&TEmpresa::prctesaldo, "prctesaldo"));
    c.push_back(col(&TEmpresa::cdctetpprevisaoentrega, "cdctetpprevisaoentrega"));
    c.push_back(col(&TEmpresa::cdctetpprevisaoentregah, "cdctetpprevisaoentregah"));
    c.push_back(col(&TEmpresa::cdprodutocte, "cdprodutocte"));
    c.push_back(col(&TEmpresa::nurntrc, "nurntrc"));
    c.push_back(col(&TEmpresa::nucntcustocterpa, "nucntcustocterpa"));
    c.push_back(col(&TEmpresa::borpacreditopiscofins, "borpacreditopiscofins"));
    c.push_back(col(&TEmpresa::dscteobservacaorpa, "dscteobservacaorpa"));
    c.push_back(col(&TEmpresa::nuplcontacterpa, "nuplcontacterpa"));
    c.push_back(col(&TEmpresa::cdtpcteresponsavelseguro, "cdtpcteresponsavelseguro"));
    c.push_back(col(&TEmpresa::cdfornecedorseguradora, "cdfornecedorseguradora"));
    c.push_back(col(&TEmpresa::nuapolice, "nuapolice"));
    c.push_back(col(&TEmpresa::boctesomarpedagiosaldo, "boctesomarpedagiosaldo"));
    c.push_back(col(&TEmpresa::bofretepedagio, "bofretepedagio"));
    c.push_back(col(&TEmpresa::cdctetptomador, "cdctetptomador"));
    c.push_back(col(&TEmpresa::nmunidadectecarga, "nmunidadectecarga"));
    c.push_back(col(&TEmpresa::boembarque, "boembarque"));
    c.push_back(col(&TEmpresa::bofaturamento, "bofaturamento"));
    c.push_back(col(&TEmpresa::bosaida, "bosaida"));
    // The secret phrase and the password are declared with colSegredo, not with the plain col.
    // Keep that when these lines are moved or renamed, and use it for any new column that holds a
    // secret.
    c.push_back(colSegredo(&TEmpresa::dsnfsefrasesecreta, "dsnfsefrasesecreta"));
    c.push_back(colSegredo(&TEmpresa::dsnfsesenha, "dsnfsesenha"));
    c.push_back(col(&TEmpresa::bosaidaobservacao, "bosaidaobservacao"));
    c.push_back(col(&TEmpresa::dspathsaida, "dspathsaida"));
    c.push_back(col(&TEmpresa::bosaidafretevazio, "bosaidafretevazio"));
    c.push_back(col(&TEmpresa::bopdv, "bopdv"));
    c.push_back(col(&TEmpresa::nucntcontabilnfce, "nucntcontabilnfce"));
    c.push_back(col(&TEmpresa::tpsequencianuduplicata, "tpsequencianuduplicata"));
    c.push_back(col(&TEmpresa::bomdfe, "bomdfe"));
    c.push_back(col(&TEmpresa::dspathmdfecancelar, "dspathmdfecancelar"));
    c.push_back(col(&TEmpresa::dspathmdfeencerrar, "dspathmdfeencerrar"));
    c.push_back(col(&TEmpresa::bociot, "bociot"));
    c.push_back(col(&TEmpresa::nudiasencerramentomdfe, "nudiasencerramentomdfe"));
    c.push_back(col(&TEmpresa::qtmdfecte, "qtmdfecte"));
    c.push_back(col(&TEmpresa::qtmdfereboque, "qtmdfereboque"));
    c.push_back(col(&TEmpresa::qtmdfetransportadora, "qtmdfetransportadora"));
    c.push_back(col(&TEmpresa::qtmdfenfe, "qtmdfenfe"));
    c.push_back(col(&TEmpresa::qtmdfepercurso, "qtmdfepercurso"));
    c.push_back(col(&TEmpresa::qtmdfecarregamento, "qtmdfecarregamento"));
    c.push_back(col(&TEmpresa::qtmdfedescarregamento, "qtmdfedescarregamento"));
    c.push_back(col(&TEmpresa::cdmdfetptransp, "cdmdfetptransp"));
    c.push_back(col(&TEmpresa::boadntcliente, "boadntcliente"));
    c.push_back(col(&TEmpresa::boadntclienteordproducao, "boadntclienteordproducao"));
    c.push_back(col(&TEmpresa::boadntfornecedor, "boadntfornecedor"));
    c.push_back(col(&TEmpresa::bocaixafinanceiro, "bocaixafinanceiro"));
    c.push_back(col(&TEmpresa::nudiasposteriormovbancario, "nudiasposteriormovbancario"));
    c.push_back(col(&TEmpresa::nudiasanteriormovbancario, "nudiasanteriormovbancario"));
    c.push_back(col(&TEmpresa::bobaixaretroativa, "bobaixaretroativa"));
    c.push_back(col(&TEmpresa::tpvalorbaixa, "tpvalorbaixa"));
    c.push_back(col(&TEmpresa::bocntcusto, "bocntcusto"));
    c.push_back(col(&TEmpresa::bocntcustopaigerenciador, "bocntcustopaigerenciador"));
    // Dots separate the levels of this mask. The text is used in two ways: carregarMascara turns
    // it into maskcntcusto at load time, and set_ponto_maskara cuts the text itself each time it
    // is called.
    c.push_back(col(&TEmpresa::dsmaskcntcusto, "dsmaskcntcusto"));
    c.push_back(col(&TEmpresa::bocheque, "bocheque"));
    c.push_back(col(&TEmpresa::bocobrancabancaria, "bocobrancabancaria"));
    c.push_back(col(&TEmpresa::bocodigocontabil, "bocodigocontabil"));
    c.push_back(col(&TEmpresa::nucnpjalterdata, "nucnpjalterdata"));
    // From here to cddebitotransferencia there are twelve codes.
    // CamposExportacaoCadastroEmpresaPreenhidos asks for ten of them; the two ending in tarifa are
    // not part of its test.
    c.push_back(col(&TEmpresa::cddebitoadntcliente, "cddebitoadntcliente"));
    c.push_back(col(&TEmpresa::cddebitoadntfornecedor, "cddebitoadntfornecedor"));
    c.push_back(col(&TEmpresa::cddebitoautpagtodesconto, "cddebitoautpagtodesconto"));
    c.push_back(col(&TEmpresa::cddebitoautpagtojuros, "cddebitoautpagtojuros"));
    c.push_back(col(&TEmpresa::cddebitoautpagtomulta, "cddebitoautpagtomulta"));
    c.push_back(col(&TEmpresa::cddebitoautpagtotarifa, "cddebitoautpagtotarifa"));
    c.push_back(col(&TEmpresa::cdcreditoduplicatadesconto, "cdcreditoduplicatadesconto"));
    c.push_back(col(&TEmpresa::cdcreditoduplicatajuros, "cdcreditoduplicatajuros"));
    c.push_back(col(&TEmpresa::cdcreditoduplicatamulta, "cdcreditoduplicatamulta"));
    c.push_back(col(&TEmpresa::cdcreditoduplicatatarifa, "cdcreditoduplicatatarifa"));
    c.push_back(col(&TEmpresa::cdcreditorecebimento, "cdcreditorecebimento"));
    c.push_back(col(&TEmpresa::cddebitotransferencia, "cddebitotransferencia"));
    c.push_back(col(&TEmpresa::bocondpagto, "bocondpagto"));
    c.push_back(col(&TEmpresa::boconta, "boconta"));
    c.push_back(col(&TEmpresa::boautpagto, "boautpagto"));
    c.push_back(col(&TEmpresa::boautpagtoaprovacao, "boautpagtoaprovacao"));
    c.push_back(col(&TEmpresa::dspathautpagto, "dspathautpagto"));
    c.push_back(col(&TEmpresa::boautpagtofuncionario, "boautpagtofuncionario"));
    c.push_back(col(&TEmpresa::cdcontaautpagto, "cdcontaautpagto"));
    c.push_back(col(&TEmpresa::cdmovimentacaoautpagto, "cdmovimentacaoautpagto"));
    c.push_back(col(&TEmpresa::boduplicata, "boduplicata"));
    c.push_back(col(&TEmpresa::prmulta, "prmulta"));
    c.push_back(col(&TEmpresa::prmoradiaria, "prmoradiaria"));
    c.push_back(col(&TEmpresa::dspathduplicata, "dspathduplicata"));
    c.push_back(col(&TEmpresa::boduplicatacobranca, "boduplicatacobranca"));
    c.push_back(col(&TEmpresa::boduplicatadtagendaobrigato, "boduplicatadtagendaobrigato"));
    c.push_back(col(&TEmpresa::cdeventoemailduplicataboleto, "cdeventoemailduplicataboleto"));
    c.push_back(col(&TEmpresa::boduplicatalimitecredito, "boduplicatalimitecredito"));
    c.push_back(col(&TEmpresa::cdduplicatalimitecredito, "cdduplicatalimitecredito"));
    c.push_back(col(&TEmpresa::nudiasvencimentoduplicata, "nudiasvencimentoduplicata"));
    c.push_back(col(&TEmpresa::boduplicatanegociacao, "boduplicatanegociacao"));
    c.push_back(col(&TEmpresa::boduplicatacopiarobsboleto, "boduplicatacopiarobsboleto"));
    c.push_back(col(&TEmpresa::bogerenciadorfinanceiroordcompr, "bogerenciadorfinanceiroordcompr"));
    c.push_back(col(&TEmpresa::bogerenciadorfinanceiropedido, "bogerenciadorfinanceiropedido"));
    c.push_back(col(&TEmpresa::boplconta, "boplconta"));
    c.push_back(col(&TEmpresa::boplcontarateiofuncionario, "boplcontarateiofuncionario"));
    // Works like dsmaskcntcusto, for maskplconta. If it is empty, set_ponto_maskara throws for
    // "plconta".
    c.push_back(col(&TEmpresa::dsmaskplconta, "dsmaskplconta"));
    c.push_back(col(&TEmpresa::borpa, "borpa"));
    c.push_back(col(&TEmpresa::pradiantamentorpa, "pradiantamentorpa"));
    c.push_back(col(&TEmpresa::nucntcustorpa, "nucntcustorpa"));
    c.push_back(col(&TEmpresa::nuplcontarpa, "nuplcontarpa"));
    c.push_back(col(&TEmpresa::boaprovacao, "boaprovacao"));
    c.push_back(col(&TEmpresa::dspathexportarexcel, "dspathexportarexcel"));
    c.push_back(col(&TEmpresa::bocor, "bocor"));
    c.push_back(col(&TEmpresa::tpenvioemail, "tpenvioemail"));
    c.push_back(col(&TEmpresa::emailporta, "emailporta"));
    c.push_back(col(&TEmpresa::emailsmtp, "emailsmtp"));
    c.push_back(col(&TEmpresa::boemailssl, "boemailssl"));
    c.push_back(col(&TEmpresa::boemailtls, "boemailtls"));
    c.push_back(col(&TEmpresa::boallrecords, "boallrecords"));
    c.push_back(col(&TEmpresa::nuallrecords, "nuallrecords"));
    c.push_back(col(&TEmpresa::bologsetboleto, "bologsetboleto"));
    c.push_back(col(&TEmpresa::bologcliente, "bologcliente"));
    c.push_back(col(&TEmpresa::bologcobranca, "bologcobranca"));
    c.push_back(col(&TEmpresa::bologentrada, "bologentrada"));
    c.push_back(col(&TEmpresa::bologautpagto, "bologautpagto"));
    c.push_back(col(&TEmpresa::bologduplicata, "bologduplicata"));
    c.push_back(col(&TEmpresa::bologequipamento, "bologequipamento"));
    c.push_back(col(&TEmpresa::bologlocacao, "bologlocacao"));
    c.push_back(col(&TEmpresa::bologmdfe, "bologmdfe"));
    c.push_back(col(&TEmpresa::bologsaida, "bologsaida"));
    c.push_back(col(&TEmpresa::bologorcamento, "bologorcamento"));
    c.push_back(col(&TEmpresa::bologordcompra, "bologordcompra"));
    c.push_back(col(&TEmpresa::bologordproducao, "bologordproducao"));
    c.push_back(col(&TEmpresa::bologpedido, "bologpedido"));
    c.push_back(col(&TEmpresa::bologproduto, "bologproduto"));
    c.push_back(col(&TEmpresa::bolograteio, "bolograteio"));
    c.push_back(col(&TEmpresa::bologrequisicao, "bologrequisicao"));
    c.push_back(col(&TEmpresa::bologserie, "bologserie"));
    c.push_back(col(&TEmpresa::bologtpsaida, "bologtpsaida"));
    c.push_back(col(&TEmpresa::boignoraravisoversao, "boignoraravisoversao"));
    c.push_back(col(&TEmpresa::bolocacao, "bolocacao"));
    c.push_back(col(&TEmpresa::dspathlocacao, "dspathlocacao"));
    c.push_back(col(&TEmpresa::bolocacaorenovarcontrato, "bolocacaorenovarcontrato"));
    c.push_back(col(&TEmpresa::nuregistropagina, "nuregistropagina"));
    // The only column of this table that carries AObrigatorio, the flag TTpRegime puts on its name
    // column.
    c.push_back(col(&TEmpresa::nudiasvalidadesenha, "nudiasvalidadesenha", AObrigatorio));
    c.push_back(col(&TEmpresa::bormatividade, "bormatividade"));
    c.push_back(col(&TEmpresa::bouf, "bouf"));
    c.push_back(col(&TEmpresa::boveiculo, "boveiculo"));
    c.push_back(col(&TEmpresa::botransporte, "botransporte"));
    c.push_back(col(&TEmpresa::borota, "borota"));
    c.push_back(col(&TEmpresa::bomovto, "bomovto"));
    c.push_back(col(&TEmpresa::bomovtosubproduto, "bomovtosubproduto"));
    c.push_back(col(&TEmpresa::boproduto, "boproduto"));
    c.push_back(col(&TEmpresa::boprodutoalterarnome, "boprodutoalterarnome"));
    c.push_back(col(&TEmpresa::dspathproduto, "dspathproduto"));
    c.push_back(col(&TEmpresa::boprodutocodfornecedorunico, "boprodutocodfornecedorunico"));
    c.push_back(col(&TEmpresa::dtestoque, "dtestoque"));
    c.push_back(col(&TEmpresa::dtrecalculosubproduto, "dtrecalculosubproduto"));
    c.push_back(col(&TEmpresa::numesestoqueminimo, "numesestoqueminimo"));
    c.push_back(col(&TEmpresa::numesestoquegatilho, "numesestoquegatilho"));
    c.push_back(col(&TEmpresa::prestoquegatilho, "prestoquegatilho"));
    c.push_back(col(&TEmpresa::boprodutonmrepetido, "boprodutonmrepetido"));
    c.push_back(col(&TEmpresa::boprodutoordservestoquezerado, "boprodutoordservestoquezerado"));
    c.push_back(col(&TEmpresa::boprodutosimilar, "boprodutosimilar"));
    c.push_back(col(&TEmpresa::boprodutoqtestoque2, "boprodutoqtestoque2"));
    c.push_back(col(&TEmpresa::boprodutocdreduzidosearch, "boprodutocdreduzidosearch"));
    // Unlike the other two masks, this one has no level list filled by CarregarEmpresa; it is
    // reached through mascara("grupo"), and leaving it empty raises no error in set_ponto_maskara.
    c.push_back(col(&TEmpresa::dsmaskgrupo, "dsmaskgrupo"));
    c.push_back(col(&TEmpresa::bonucdproduto, "bonucdproduto"));
    c.push_back(col(&TEmpresa::boagenda, "boagenda"));
    c.push_back(col(&TEmpresa::boapontamento, "boapontamento"));
    c.push_back(col(&TEmpresa::boapontamentoativarhrinicio, "boapontamentoativarhrinicio"));
    c.push_back(col(&TEmpresa::boapontamentofinalautomatico, "boapontamentofinalautomatico"));
    c.push_back(col(&TEmpresa::boapontamentofuncionariorepete, "boapontamentofuncionariorepete"));
    c.push_back(col(&TEmpresa::bocorridaquimica, "bocorridaquimica"));
    c.push_back(col(&TEmpresa::botarefa, "botarefa"));
    c.push_back(col(&TEmpresa::dspathprojeto, "dspathprojeto"));
    c.push_back(col(&TEmpresa::dspathtarefa, "dspathtarefa"));
    c.push_back(col(&TEmpresa::botarefadiagnostico, "botarefadiagnostico"));
    c.push_back(col(&TEmpresa::botarefaemailcontato, "botarefaemailcontato"));
    c.push_back(col(&TEmpresa::botarefalistaverificacao, "botarefalistaverificacao"));
    c.push_back(col(&TEmpresa::boordproducao, "boordproducao"));
    c.push_back(col(&TEmpresa::bostordproducaoautomatico, "bostordproducaoautomatico"));
    c.push_back(col(&TEmpresa::dspathordproducao, "dspathordproducao"));
    c.push_back(col(&TEmpresa::dspathordproducaodesenho, "dspathordproducaodesenho"));
    c.push_back(col(&TEmpresa::dspathordproducaocertifica, "dspathordproducaocertifica"));
    c.push_back(col(&TEmpresa::dspathordproducaolaudo, "dspathordproducaolaudo"));
    c.push_back(col(&TEmpresa::boordproducaoclassificacao, "boordproducaoclassificacao"));
    c.push_back(col(&TEmpresa::boordproducaofuncionario, "boordproducaofuncionario"));
    c.push_back(col(&TEmpresa::boordproducaoprvinstalacao, "boordproducaoprvinstalacao"));
    c.push_back(col(&TEmpresa::boordproducaomunicipio, "boordproducaomunicipio"));
    c.push_back(col(&TEmpresa::boordproducaondtentregafaturar, "boordproducaondtentregafaturar"));
    c.push_back(col(&TEmpresa::boregiaoaplicacao, "boregiaoaplicacao"));
    c.push_back(col(&TEmpresa::boordserv, "boordserv"));
    c.push_back(col(&TEmpresa::boworkbox, "boworkbox"));
    c.push_back(col(&TEmpresa::boworkboxconfirmarmudancaetapa, "boworkboxconfirmarmudancaetapa"));
    c.push_back(col(&TEmpresa::dsworkboxgeral, "dsworkboxgeral"));
    c.push_back(col(&TEmpresa::dsworkboxpessoal, "dsworkboxpessoal"));
    c.push_back(col(&TEmpresa::boexibircliente, "boexibircliente"));
    c.push_back(col(&TEmpresa::boexibirequipamento, "boexibirequipamento"));
    c.push_back(col(&TEmpresa::boworkboxfiltrar, "boworkboxfiltrar"));
    c.push_back(col(&TEmpresa::workboxqtfiltro, "workboxqtfiltro"));
    c.push_back(col(&TEmpresa::boworkboxmenususpensoetapa, "boworkboxmenususpensoetapa"));
    c.push_back(col(&TEmpresa::boworkboxordserv, "boworkboxordserv"));
    c.push_back(col(&TEmpresa::boworkboxresponsavel, "boworkboxresponsavel"));
    c.push_back(col(&TEmpresa::boworkboxpessoal, "boworkboxpessoal"));
    c.push_back(col(&TEmpresa::boworkboxgerente, "boworkboxgerente"));
    // Member and column names differ here: the member has no "box" in its name. A search for one
    // of them will not find the other.
    c.push_back(col(&TEmpresa::boworkexecucao, "boworkboxexecucao"));
    c.push_back(col(&TEmpresa::dspathordserv, "dspathordserv"));
    c.push_back(col(&TEmpresa::boetapa, "boetapa"));
    c.push_back(col(&TEmpresa::boordservpreenchertipo, "boordservpreenchertipo"));
    c.push_back(col(&TEmpresa::borequisicaoproducao, "borequisicaoproducao"));
    c.push_back(col(&TEmpresa::borhhora, "borhhora"));
    c.push_back(col(&TEmpresa::bofuncionario, "bofuncionario"));
    c.push_back(col(&TEmpresa::dspathfuncionario, "dspathfuncionario"));
    c.push_back(col(&TEmpresa::dtiniciohoraextra, "dtiniciohoraextra"));
    c.push_back(col(&TEmpresa::bopontotrabalho, "bopontotrabalho"));
    c.push_back(col(&TEmpresa::dspathrelogix, "dspathrelogix"));
    c.push_back(col(&TEmpresa::dsservidorrelogix, "dsservidorrelogix"));
    c.push_back(col(&TEmpresa::qthoranegativa, "qthoranegativa"));
    c.push_back(col(&TEmpresa::botreinamento, "botreinamento"));
    c.push_back(col(&TEmpresa::bolivrofiscal, "bolivrofiscal"));
    c.push_back(col(&TEmpresa::boblocok, "boblocok"));
    c.push_back(col(&TEmpresa::boblocok230, "boblocok230"));
    c.push_back(col(&TEmpresa::nutpe111ajusteciapi, "nutpe111ajusteciapi"));
    c.push_back(col(&TEmpresa::cdreceitaicms, "cdreceitaicms"));
    c.push_back(col(&TEmpresa::nudiavencimentoicms, "nudiavencimentoicms"));
    c.push_back(col(&TEmpresa::bogerarspedpordata, "bogerarspedpordata"));
    c.push_back(col(&TEmpresa::bosped1400, "bosped1400"));
    c.push_back(col(&TEmpresa::cdtplayoutk010, "cdtplayoutk010"));
    c.push_back(col(&TEmpresa::cdind_perfil, "cdind_perfil"));
    c.push_back(col(&TEmpresa::bospedcte, "bospedcte"));
    c.push_back(col(&TEmpresa::cdind_ativ, "cdind_ativ"));
    c.push_back(col(&TEmpresa::alcofinscte, "alcofinscte"));
    c.push_back(col(&TEmpresa::alpiscte, "alpiscte"));
    c.push_back(col(&TEmpresa::boativopiscofins, "boativopiscofins"));
    c.push_back(col(&TEmpresa::bobasesemicmsentrada, "bobasesemicmsentrada"));
    c.push_back(col(&TEmpresa::bobasesemicms, "bobasesemicms"));
    c.push_back(col(&TEmpresa::boicmsdesconto, "boicmsdesconto"));
    c.push_back(col(&TEmpresa::bobasesemiss, "bobasesemiss"));
    c.push_back(col(&TEmpresa::bobasesemipientrada, "bobasesemipientrada"));
    c.push_back(col(&TEmpresa::bobasesemipi, "bobasesemipi"));
    c.push_back(col(&TEmpresa::bopiscofinsblocoa, "bopiscofinsblocoa"));
    c.push_back(col(&TEmpresa::bopiscofinsblocof500, "bopiscofinsblocof500"));
    c.push_back(col(&TEmpresa::dtiniciopiscofinsblocof500, "dtiniciopiscofinsblocof500"));
    c.push_back(col(&TEmpresa::boissforabasepiscofins, "boissforabasepiscofins"));
    c.push_back(col(&TEmpresa::bodecisaojudicialpiscofins, "bodecisaojudicialpiscofins"));
    c.push_back(col(&TEmpresa::nuprocessoexclusaoiss, "nuprocessoexclusaoiss"));
    c.push_back(col(&TEmpresa::nuprocessoexclusaopiscofins, "nuprocessoexclusaopiscofins"));
    c.push_back(col(&TEmpresa::cdnaturezareceita04, "cdnaturezareceita04"));
    c.push_back(col(&TEmpresa::cdnaturezareceita08, "cdnaturezareceita08"));
    c.push_back(col(&TEmpresa::cdind_reg_cum, "cdind_reg_cum"));
    c.push_back(col(&TEmpresa::bospedpiscofinsrecupera, "bospedpiscofinsrecupera"));
    c.push_back(col(&TEmpresa::cdindicadorincidencia, "cdindicadorincidencia"));
    c.push_back(col(&TEmpresa::cdindicadoratividade, "cdindicadoratividade"));
    c.push_back(col(&TEmpresa::cdindescrituracao, "cdindescrituracao"));
    c.push_back(col(&TEmpresa::cdindicadorpessoajuridica, "cdindicadorpessoajuridica"));
    c.push_back(col(&TEmpresa::cdindicadorapropriacao, "cdindicadorapropriacao"));
    c.push_back(col(&TEmpresa::bospedctepiscofins, "bospedctepiscofins"));
    c.push_back(col(&TEmpresa::cdsuframa, "cdsuframa"));
    c.push_back(col(&TEmpresa::cdindicadorcontribuicao, "cdindicadorcontribuicao"));
    c.push_back(col(&TEmpresa::dtiniciolivro, "dtiniciolivro"));
    c.push_back(col(&TEmpresa::bolivrofiscalsintegraecfitem, "bolivrofiscalsintegraecfitem"));
    c.push_back(col(&TEmpresa::bolivroignorarerro, "bolivroignorarerro"));
    c.push_back(col(&TEmpresa::bolivrofiscalmesatual, "bolivrofiscalmesatual"));
    c.push_back(col(&TEmpresa::borecalculocustomedioslp1a, "borecalculocustomedioslp1a"));
    c.push_back(col(&TEmpresa::vlsaldocredor, "vlsaldocredor"));
    c.push_back(col(&TEmpresa::vlsaldocredoripi, "vlsaldocredoripi"));
    c.push_back(col(&TEmpresa::dtiniciosaldocredorpiscofins, "dtiniciosaldocredorpiscofins"));
    c.push_back(col(&TEmpresa::vlsaldocredorpis, "vlsaldocredorpis"));
    c.push_back(col(&TEmpresa::vlsaldocredorcofins, "vlsaldocredorcofins"));
    c.push_back(col(&TEmpresa::bolivroproducao, "bolivroproducao"));
    c.push_back(col(&TEmpresa::bolivroproducaoalterar, "bolivroproducaoalterar"));
    c.push_back(col(&TEmpresa::qtdiaentradaestoquelivroprod, "qtdiaentradaestoquelivroprod"));
    c.push_back(col(&TEmpresa::qtdiasaidaestoquelivroproducao, "qtdiasaidaestoquelivroproducao"));
    c.push_back(col(&TEmpresa::cdalterdata, "cdalterdata"));
    // The last argument makes an empty TEmpresa on demand. It goes through the normal constructor,
    // so the new object also gets the details registered at the moment of that call.
    return RecordMeta("empresa", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TEmpresa>(); });
  }();
  return meta;
}

// ---------------------------------------------------------------- details of other libraries

namespace {
// Pairs a table name with the function that makes its detail object. The name is the key:
// registrarDetalheEmpresa keeps one entry for each name, and TEmpresa::detalhe searches by it.
struct DetalheRegistrado {
  std::string tabela;
  std::function<std::unique_ptr<TEmpresaDetalhe>()> criar;
};
// A static inside a function is built on its first use, so another library can register a detail
// from its own static initialisers whatever order the units start in. The list is shared by the
// whole process.
std::vector<DetalheRegistrado>& detalhesRegistrados() {
  static std::vector<DetalheRegistrado> r;
  return r;
}
// The order in which the company's lists load (units, which this library holds, come first).
const char* const kOrdemDetalhes[] = {"ctetpmedida",   "ctetpvlprestacao", "tpcobranca", "tpproduto",
                                      "storcamento",   "spedc197ajuste",   "stcliente",  "stfornecedor"};
}  // namespace

// Adds the maker of a detail list for one table. Companies already built keep the details they
// have; the entry takes part from the next constructor call on. Tables named in kOrdemDetalhes
// load in that order, and the others follow in the order of their registration.
void registrarDetalheEmpresa(const std::string& tabela, std::function<std::unique_ptr<TEmpresaDetalhe>()> criar) {
  auto& r = detalhesRegistrados();
  for (auto& d : r)
    if (d.tabela == tabela) {
      // A second registration of the same table replaces the maker but keeps the entry's place, so
      // a company does not end up with two lists for one table.
      d.criar = std::move(criar);
      return;
    }
  r.push_back({tabela, std::move(criar)});
}

// Creates one detail object for each registered table, in loading order. If tpproduto, then a
// table unknown to kOrdemDetalhes, then ctetpmedida were registered, the order becomes
// ctetpmedida, tpproduto, the unknown table. A name in kOrdemDetalhes that nobody registered is
// simply passed over.
TEmpresa::TEmpresa() {
  // These pointers lead into the vector behind detalhesRegistrados(), and adding an entry there
  // can move its elements. A maker called by the last loop must therefore not register further
  // details.
  std::vector<const DetalheRegistrado*> ordem;
  for (const char* nome : kOrdemDetalhes)
    for (const auto& d : detalhesRegistrados())
      if (d.tabela == nome) ordem.push_back(&d);
  // Compares addresses, not names: an entry taken by the first pass is found in ordem and left
  // out, and one without a fixed place goes to the end instead of being lost.
  for (const auto& d : detalhesRegistrados())
    if (std::find(ordem.begin(), ordem.end(), &d) == ordem.end()) ordem.push_back(&d);
  // The table name is copied beside the object, so detalhe() can find it without going back to the
  // shared registration list.
  for (const DetalheRegistrado* d : ordem) detalhes_.emplace_back(d->tabela, d->criar());
}

TEmpresa::~TEmpresa() = default;

// Finds the detail object of a table by its exact name. The result is null when the table was not
// registered before this company was built, so callers have to test it. The object stays owned by
// the company and must not be deleted or used after the company is gone.
TEmpresaDetalhe* TEmpresa::detalhe(const std::string& tabela) {
  for (auto& [nome, d] : detalhes_)
    if (nome == tabela) return d.get();
  return nullptr;
}

// ---------------------------------------------------------------- loading

void TEmpresa::limparDetalhes() {
  // Brings all the loaded parts back to their empty state, so that nothing of the company read
  // before shows through in the next one. Any new member that CarregarEmpresa fills outside the
  // column list needs its reset here too.
  uf = TUF();
  municipio = TMunicipio();
  contador = {};
  maskcntcusto = app::TListaMascaraNIvel();
  maskplconta = app::TListaMascaraNIvel();
  // The four configuration records are reset by reading them for code 0, the value that
  // CarregarEmpresa refuses as a company.
  lerConfiguracaoEmpresa(empresaemail, 0);
  lerConfiguracaoEmpresa(ciot, 0);
  lerConfiguracaoEmpresa(empresaf100, 0);
  lerConfiguracaoEmpresa(empresaf100duplicata, 0);
  empresacteautxml.Clear();
  empresanfeautxml.Clear();
  empresamdfeautxml.Clear();
  empresaclascontribuinte.Clear();
  unidade.Clear();
  // The details are emptied, not created again, so a pointer obtained from detalhe() still leads
  // to the same object after another load.
  for (auto& [nome, d] : detalhes_) d->Limpar();
}

namespace {
// Fills a level list from a mask text. The list is replaced before reading, so levels of two masks
// cannot mix, and again after a failure, so it does not keep levels read before the malformed
// part. Only std::invalid_argument is absorbed; any other exception leaves through
// CarregarEmpresa.
void carregarMascara(app::TListaMascaraNIvel& lista, const std::string& mascara) {
  lista = app::TListaMascaraNIvel();
  try {
    lista.CarregarLista(mascara);
  } catch (const std::invalid_argument&) {
    // A malformed mask gives no levels; the mask operations read the text itself.
    lista = app::TListaMascaraNIvel();
  }
}
}  // namespace

// Replaces the content of this object with the company of the given code. True means that the row
// was found and its related records were read as well. False means code 0 or no such row, with the
// columns set to null and the details empty. Exceptions from the database are not caught here, so
// after one the object may hold only part of the company.
bool TEmpresa::CarregarEmpresa(std::int64_t acdempresa) {
  for (const Column* c : meta().columns()) c->set(*this, core::Null{});
  limparDetalhes();
  // The test for 0 comes first, so no query is made for it.
  if (acdempresa == 0 || !Select(acdempresa)) {
    // The columns are cleared once more so that the outcome does not depend on what an
    // unsuccessful Select leaves in them.
    cdempresa = 0;
    for (const Column* c : meta().columns()) c->set(*this, core::Null{});
    return false;
  }
  // Has to follow Select, which brings in both mask texts.
  carregarMascara(maskcntcusto, dsmaskcntcusto);
  carregarMascara(maskplconta, dsmaskplconta);

  // The accounting firm is a supplier of the company.
  contador.cdfornecedor = cdfornecedor;
  // The table is looked for first, since the query would fail in a database without it. In that
  // case contador holds just the supplier code and its texts stay empty.
  if (cdfornecedor != 0 && TInterbase::ExisteTabela("fornecedor")) {
    // A read-only transaction is enough, as this block only fetches the supplier.
    platform::db::Transaction tr(session().confire(), platform::db::Transaction::Mode::ReadOnly);
    // The results are read below by position, from 0 for RZSOCIAL to 11 for CDMUNICIPIO; a column
    // inserted in the middle would shift the numbers after it. The filter takes both codes, so the
    // supplier is looked for within this company and not by its own number alone.
    platform::db::Statement st(tr, "SELECT RZSOCIAL, NUCPF, NUCNPJ, NUCEP, DSENDERECO, DSNUMERO, DSCOMPLEMENTO, NMBAIRRO, "
                                   "NUFONE1, NUFAX, EMAIL, CDMUNICIPIO FROM FORNECEDOR WHERE CDEMPRESA=:cdempresa AND "
                                   "CDFORNECEDOR=:cdfornecedor");
    st.set("cdempresa", cdempresa);
    st.set("cdfornecedor", cdfornecedor);
    st.execute();
    // A supplier code without a row is not treated as an error: contador keeps the code with empty
    // texts, and loading goes on.
    if (st.fetch()) {
      contador.rzsocial = st.asString(0);
      contador.nucpf = st.asString(1);
      // Gives an empty text for NULL, so code that reads these address and contact members need
      // not tell a NULL column from a blank one.
      auto texto = [&st](int i) { return st.isNull(i) ? std::string() : st.asString(i); };
      contador.nucnpj = texto(2);
      contador.nucep = texto(3);
      contador.dsendereco = texto(4);
      contador.dsnumero = texto(5);
      contador.dscomplemento = texto(6);
      contador.nmbairro = texto(7);
      contador.nufone1 = texto(8);
      contador.nufax = texto(9);
      contador.email = texto(10);
      contador.cdmunicipio = st.isNull(11) ? 0 : static_cast<std::int32_t>(st.asInt64(11));
    }
    // The cursor is closed before the commit, so the statement has no open result when its
    // transaction ends.
    st.closeCursor();
    tr.commit();
  }
  // A code of 0 leaves the blank record that limparDetalhes put there. The result of Select is not
  // examined, so a code without a row does not stop the company from loading.
  if (cduf != 0) uf.Select(std::int64_t{cduf});
  if (cdmunicipio != 0) municipio.Select(std::int64_t{cdmunicipio});

  // From here on the lists are read with the member cdempresa that Select has filled, so these
  // calls cannot move above it. They repeat the set that limparDetalhes empties; a list added in
  // one place belongs in the other as well.
  lerConfiguracaoEmpresa(empresaemail, cdempresa);
  lerConfiguracaoEmpresa(ciot, cdempresa);
  empresacteautxml.Ler(cdempresa);
  empresanfeautxml.Ler(cdempresa);
  empresamdfeautxml.Ler(cdempresa);
  lerConfiguracaoEmpresa(empresaf100, cdempresa);
  lerConfiguracaoEmpresa(empresaf100duplicata, cdempresa);
  empresaclascontribuinte.Ler(cdempresa);

  // The units are read before the registered details, which is the order stated beside
  // kOrdemDetalhes.
  unidade.LerSql("SELECT * FROM UNIDADE WHERE CDEMPRESA=:cdempresa", {{"cdempresa", cdempresa}});
  // The order was fixed by the constructor. A detail that needs another one loaded before it has
  // to have its table placed later in kOrdemDetalhes.
  for (auto& [nome, d] : detalhes_) d->Carregar(cdempresa);
  return true;
}

// ---------------------------------------------------------------- operations

std::int32_t TEmpresa::get_cdtpregimeicms() const {
  // "2" and "3" give 1. Everything else gives 2, including an empty text, so a company without a
  // regime gets the same answer as one with "1".
  return cdtpregimetributario == "2" || cdtpregimetributario == "3" ? 1 : 2;
}

// Builds the suffix that tells apart the parts of a divided document, where i is the number of the
// part and count the total. For part 2 of 3, type 1 gives "/B", type 2 "/2", type 3 "/B-C" and
// type 4 "/2-3".
std::string TEmpresa::Obtertpsequencianuautpagto(std::int32_t tpsequencia, std::int32_t count, std::int32_t i) {
  // A document in one part needs no suffix, whatever the type.
  if (count < 2) return {};
  // The character of code 64 + n, written as UTF-8: past "~" (n = 62) a single
  // byte would be no valid text for the document number it goes into.
  auto letra = [](std::int32_t n) {
    std::string out;
    // 1 gives A and 26 gives Z; 27 goes on to the next character of the code table, "[", and does
    // not start a second letter. Negative numbers are raised to 0, which gives "@".
    core::appendUtf8(out, static_cast<char32_t>(64 + std::max<std::int32_t>(n, 0)));
    return out;
  };
  switch (tpsequencia) {
    case 1: return "/" + letra(i);
    case 2: return "/" + core::formatInt(i);
    case 3: return "/" + letra(i) + "-" + letra(count);
    case 4: return "/" + core::formatInt(i) + "-" + core::formatInt(count);
    // An unknown type is not an error; the document number just gets no suffix.
    default: return {};
  }
}

namespace {
// Keeps the characters 0 to 9 in their order and drops the rest, so "01.234-5" becomes "012345".
// The result stays text, which preserves leading zeros. A text without digits gives an empty
// result, and the callers below use that to choose a fallback.
std::string digitos(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c >= '0' && c <= '9') out += c;
  return out;
}
}  // namespace

// Prefers the separate number in nucnpjalterdata and falls back to the company's own. The choice
// is made on the digits, not on the raw text, so a field holding only dots and dashes counts as
// empty.
std::string TEmpresa::ObterCNPJAlterdata() const {
  std::string d = digitos(nucnpjalterdata);
  return d.empty() ? digitos(nucnpj) : d;
}

// The name typed in the company row wins; otherwise the supplier's name read by CarregarEmpresa is
// used. Both can be empty, in which case the result is empty too.
std::string TEmpresa::ObterNmContador() const { return nmcontador.empty() ? contador.rzsocial : nmcontador; }

// Chosen separately from the name: a company row with a name but no CPF gives its own name here
// above and the supplier's CPF from this method.
std::string TEmpresa::ObterNucpfContador() const { return nucpfcontador.empty() ? contador.nucpf : nucpfcontador; }

// The test on cdempresa makes an object without a loaded company answer with an empty text, even
// if nucnpj has been set by hand.
std::string TEmpresa::nucnpjSemCaracter() const { return cdempresa == 0 ? std::string() : digitos(nucnpj); }

// Gives the state registration as digits. When it has none, as with an empty field or the word
// "ISENTO" typed by the user, the answer is the literal "ISENTO", so the result is never empty.
std::string TEmpresa::NuinscestParaNFE() const {
  std::string d = digitos(nuinscest);
  return d.empty() ? "ISENTO" : d;
}

// Finds the rate from the company's state to acduf in the list the caller supplies. No destination
// gives 0. The company's own state uses that state's rate, and this is tested before the lookup by
// pair, so a pair of equal states is not asked for. Otherwise the order of the arguments matters:
// origin first, destination second.
double TEmpresa::get_aliquota_destino(std::int32_t acduf, const TufList& ufs) const {
  if (acduf == 0) return 0;
  if (acduf == cduf) return ufs.alicms(acduf);
  return ufs.alicmsorigemdestino(cduf, acduf);
}

// Checks that the company can appear as the issuer of a document. It stops at the first empty
// field with a ValidationError that names it, so the user hears of one field at a time, in the
// order below. A normal return means that all eleven are filled; their format is not examined.
void TEmpresa::SetEmitenteConsistir() const {
  // Does not return: it always throws, which is why the tests below need no else.
  auto falta = [](const char* o) {
    throw core::ValidationError(std::string(o) + " não informado no cadastro da empresa.");
  };
  if (cduf == 0) falta("Unidade Federativa");
  if (cdmunicipio == 0) falta("Município");
  if (nucnpj.empty()) falta("CNPJ");
  if (nmempresa.empty()) falta("Nome da empresa");
  if (dsendereco.empty()) falta("Endereço");
  if (dsnumero.empty()) falta("Número do endereço");
  if (nmbairro.empty()) falta("Nome do bairro");
  if (nucep.empty()) falta("CEP");
  if (nufone1.empty()) falta("Telefone");
  // The raw text is tested here, not its digits. An exempt company passes with "ISENTO" typed in
  // the field, which NuinscestParaNFE then gives back, but not with the field left empty.
  if (nuinscest.empty()) falta("Inscrição Estadual");
  if (nucnae.empty()) falta("CNAE");
}

// Translates a type name into the mask text of that type. The three names must match exactly. An
// unknown name gives an empty text, which callers cannot tell from a known mask that has not been
// filled in.
std::string TEmpresa::mascara(const std::string& tp) const {
  if (tp == "grupo") return dsmaskgrupo;
  if (tp == "cntcusto") return dsmaskcntcusto;
  if (tp == "plconta") return dsmaskplconta;
  return {};
}

// Counts the levels of a mask as its dots plus one: "9.99.999" has 3 and "999" has 1. The empty
// mask is handled apart because the sum would give it one level instead of none.
std::int32_t TEmpresa::get_ponto_maskara(const std::string& tp) const {
  std::string m = mascara(tp);
  if (m.empty()) return 0;
  return static_cast<std::int32_t>(std::count(m.begin(), m.end(), '.')) + 1;
}

// Gives, for each level of the mask, its first position, counted from 1, and its length. For
// "9.99.999" posicao becomes 1, 3, 6 and tamanho becomes 1, 2, 3. Earlier content of both vectors
// is replaced, except when a missing mask throws, which leaves them as they were.
void TEmpresa::set_ponto_maskara(const std::string& tp, std::vector<std::int32_t>& posicao,
                                 std::vector<std::int32_t>& tamanho) const {
  std::string m = mascara(tp);
  // Only "plconta" and "cntcusto" make an empty mask an error. For "grupo" or an unknown type the
  // method goes on with n = 0, and both vectors come back empty.
  if (m.empty()) {
    if (tp == "plconta")
      throw core::ValidationError("Não está definido a máscara do plano de contas no Cadastro=>Empresa.");
    if (tp == "cntcusto")
      throw core::ValidationError("Não está definido a máscara do centro de custo no Cadastro=>Empresa.");
  }
  const std::size_t n = static_cast<std::size_t>(get_ponto_maskara(tp));
  // Both vectors get their final size before the loop, which writes by index; the test k < n below
  // keeps those writes inside them.
  posicao.assign(n, 0);
  tamanho.assign(n, 0);
  std::size_t k = 0;
  std::int32_t inicio = 1;
  // i goes one past the last character on purpose: the end of the text closes the last level just
  // as a dot closes the others. Without that step "9.99.999" would leave its third level at 0.
  for (std::size_t i = 0; i <= m.size() && k < n; ++i) {
    if (i == m.size() || m[i] == '.') {
      posicao[k] = inicio;
      // i counts from 0 and inicio from 1, so i + 1 is the position of the closing dot and the
      // difference is the length without it. In "9.99.999" the second dot has i = 4 and inicio is
      // 3, giving 2.
      tamanho[k] = static_cast<std::int32_t>(i + 1) - inicio;
      // The dot is at position i + 1, so the next level starts at i + 2.
      inicio = static_cast<std::int32_t>(i) + 2;
      ++k;
    }
  }
}

// True when the ten codes listed are all filled; the first empty one settles the answer. It only
// reports, without saying which code is missing, so a caller that wants to name the field has to
// look for it.
bool TEmpresa::CamposExportacaoCadastroEmpresaPreenhidos() const {
  // The list holds the addresses of the members, so the texts are tested in place and not copied.
  for (const std::string* s : {&cddebitoadntcliente, &cddebitoadntfornecedor, &cddebitoautpagtojuros,
                               &cddebitoautpagtomulta, &cddebitoautpagtodesconto, &cdcreditoduplicatajuros,
                               &cdcreditoduplicatamulta, &cdcreditoduplicatadesconto, &cdcreditorecebimento,
                               &cddebitotransferencia})
    if (s->empty()) return false;
  return true;
}

// ---------------------------------------------------------------- regimes, companies

const RecordMeta& TTpRegime::Meta() {
  // Built once on first use, in the same way as the description of TEmpresa.
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTpRegime::cdtpregime, "cdtpregime", Pk));
    c.push_back(col(&TTpRegime::nmtpregime, "nmtpregime", AObrigatorio));
    return RecordMeta("tpregime", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TTpRegime>(); });
  }();
  return meta;
}

// Gives the position of the regime in items, or -1 when the list does not have it, so test the
// result before using it as an index. The search goes through the list from the start, and if a
// code appears twice the first one wins.
int TtpregimeList::indice(std::int32_t acodigo) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdtpregime == acodigo) return static_cast<int>(i);
  return -1;
}

// Builds the statement that reads companies in order of their code. sqlwhere may be empty, a bare
// condition or a join. "cduf=35" gives SELECT EMPRESA.* FROM EMPRESA WHERE CDUF=35 ORDER BY
// EMPRESA.CDEMPRESA.
std::string TempresaList::SQLLer(const std::string& sqlwhere) {
  // The blank keeps whatever follows apart from the table name.
  std::string cond = " ";
  if (!sqlwhere.empty()) {
    // A text that begins with "inner " or "left " is a join and is added as it stands, so it has
    // to bring its own where if it needs one. A bare condition must come without the word, because
    // it is added here.
    if (!core::startsWith(sqlwhere, "inner ") && !core::startsWith(sqlwhere, "left ")) cond += "where ";
    cond += sqlwhere;
  }
  // Capitals are applied to the finished statement, so text between quotes inside sqlwhere is
  // changed along with the keywords. A condition on a value with small letters has to allow for
  // that.
  return core::upperAscii("SELECT EMPRESA.* FROM EMPRESA" + cond + " order by empresa.cdempresa");
}

// Reads the companies that match the condition and returns whether LerSql found any.
bool TempresaList::Ler(const std::string& sqlwhere) {
  bool found = LerSql(SQLLer(sqlwhere));
  if (found) {
    // The records are already in the list when the progress display opens, and the loop only
    // counts through them. With nothing found no display is opened.
    auto progress = session().interaction().startProgress("Lendo empresas", 1);
    progress->setMax(0, Count());
    for (int i = 1; i <= Count(); ++i)
      progress->step(0, "Registro " + std::to_string(i) + " de " + std::to_string(Count()));
  }
  return found;
}

// Reads by the value of one column named by cdfield, through the general statement builder; unlike
// the overload above, it shows no progress.
bool TempresaList::Ler(std::int64_t codigo, const std::string& cdfield) {
  return LerSql(TGetSQL::selectFrom("empresa", codigo, cdfield, ""));
}

// ---------------------------------------------------------------- registration

void registerOrmRecords() {
  // Each Meta() returns a static object that lives until the program ends, so the addresses in
  // this list remain valid after the loop. The call also builds the description if it does not
  // exist yet. A new record type of this library has to be added here to be registered by this
  // function; the details that other libraries supply take the separate route of
  // registrarDetalheEmpresa.
  for (const RecordMeta* m : {
           &TEmpresa::Meta(), &TEmpresaCertificado::Meta(), &TEmpresaWebservice::Meta(), &TEmpresaEmail::Meta(),
           &TEmpresaCIOT::Meta(), &TEmpresaF100::Meta(), &TEmpresaF100Duplicata::Meta(), &TEmpresaCTeAutXml::Meta(),
           &TEmpresanfeAutXml::Meta(), &TEmpresaMDFEAutXml::Meta(), &TEmpresaClasContribuinte::Meta(),
           &TTpRegime::Meta(), &TRmatividade::Meta(), &TUF::Meta(), &TUFLimite::Meta(), &TUFOrigemDestino::Meta(),
           &TMunicipio::Meta(), &TPais::Meta(), &TCFOP::Meta(), &TCFOPSTIPI::Meta(), &TStIPI::Meta(),
           &TStPis::Meta(), &TStCofins::Meta(), &TModbcicms::Meta(), &TModbcsticms::Meta(), &TOrigem::Meta(),
           &TUnidade::Meta(), &TBanco::Meta(), &TFeriado::Meta(), &TTband::Meta(), &TTpCnh::Meta(),
           &TStcondpagto::Meta(), &TItcondpagto::Meta(), &TCondpagto::Meta(), &TTpag::Meta(), &TSerie::Meta()})
    registerRecord(*m);
}

}  // namespace orvane::masterdata
