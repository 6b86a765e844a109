/*
 * Turns a company's "S" switches into the enabled and shown states of a window's actions and
 * submenus. A table links each switch name to a string member of the company record, ChaveModulo
 * reads it, and a rule object combines the answer with the state each action has at that moment.
 * The rules only take away: none enables or shows what was disabled or hidden on entry, so the
 * rights must be on the window before AplicarModulosEmpresa runs, and put back before it runs for
 * another company. Many rules read actions that earlier ones settled, so their order is part of
 * the result.
 */
#include "session/classe/modulos.h"

#include <initializer_list>
#include <map>
#include <string>

#include "session/classe/permissao.h"
#include "core/text.h"
#include "session/company/orm/empresa.h"

namespace orvane::app {

using masterdata::TEmpresa;

namespace {

// The table is built on the first call and only read afterwards. Keys must be lowercase, because
// ChaveModulo lowers the name it looks up and would not find a key with a capital. A new switch
// needs its row here, or the rules that name it see it as off.
const std::map<std::string, std::string TEmpresa::*>& chaves() {
  static const std::map<std::string, std::string TEmpresa::*> m = {
    {"boadntcliente", &TEmpresa::boadntcliente},
    {"boadntfornecedor", &TEmpresa::boadntfornecedor},
    {"boapontamento", &TEmpresa::boapontamento},
    {"boaprovacao", &TEmpresa::boaprovacao},
    {"boativopiscofins", &TEmpresa::boativopiscofins},
    {"boautpagto", &TEmpresa::boautpagto},
    {"bocaixafinanceiro", &TEmpresa::bocaixafinanceiro},
    {"bocheque", &TEmpresa::bocheque},
    {"bociot", &TEmpresa::bociot},
    {"bocliente", &TEmpresa::bocliente},
    {"bocntcusto", &TEmpresa::bocntcusto},
    {"bocobrancabancaria", &TEmpresa::bocobrancabancaria},
    {"bocomissaofaixa", &TEmpresa::bocomissaofaixa},
    {"bocondpagto", &TEmpresa::bocondpagto},
    {"boconferenciapedido", &TEmpresa::boconferenciapedido},
    {"boconta", &TEmpresa::boconta},
    {"bocontrato", &TEmpresa::bocontrato},
    {"bocor", &TEmpresa::bocor},
    {"bocorridaquimica", &TEmpresa::bocorridaquimica},
    {"bocte", &TEmpresa::bocte},
    {"boduplicata", &TEmpresa::boduplicata},
    {"boduplicatanegociacao", &TEmpresa::boduplicatanegociacao},
    {"bodureza", &TEmpresa::bodureza},
    {"boembarque", &TEmpresa::boembarque},
    {"boentrada", &TEmpresa::boentrada},
    {"boequipamento", &TEmpresa::boequipamento},
    {"boetapa", &TEmpresa::boetapa},
    {"bofaturamento", &TEmpresa::bofaturamento},
    {"bofornecedor", &TEmpresa::bofornecedor},
    {"bofornecedoriqf", &TEmpresa::bofornecedoriqf},
    {"bofornecedorpreselecao", &TEmpresa::bofornecedorpreselecao},
    {"bofretepedagio", &TEmpresa::bofretepedagio},
    {"bofuncionario", &TEmpresa::bofuncionario},
    {"bolistapreco", &TEmpresa::bolistapreco},
    {"bolivrofiscal", &TEmpresa::bolivrofiscal},
    {"bolocacao", &TEmpresa::bolocacao},
    {"bomdfe", &TEmpresa::bomdfe},
    {"bometrologia", &TEmpresa::bometrologia},
    {"bomovto", &TEmpresa::bomovto},
    {"boordcompra", &TEmpresa::boordcompra},
    {"boordproducao", &TEmpresa::boordproducao},
    {"boordproducaoclassificacao", &TEmpresa::boordproducaoclassificacao},
    {"boordserv", &TEmpresa::boordserv},
    {"bopaciente", &TEmpresa::bopaciente},
    {"bopdv", &TEmpresa::bopdv},
    {"bopedido", &TEmpresa::bopedido},
    {"bopedidomanager", &TEmpresa::bopedidomanager},
    {"bopedidomaterial", &TEmpresa::bopedidomaterial},
    {"boplconta", &TEmpresa::boplconta},
    {"bopontotrabalho", &TEmpresa::bopontotrabalho},
    {"boproduto", &TEmpresa::boproduto},
    {"boprofissional", &TEmpresa::boprofissional},
    {"boregiaoaplicacao", &TEmpresa::boregiaoaplicacao},
    {"borepresentante", &TEmpresa::borepresentante},
    {"borequisicao", &TEmpresa::borequisicao},
    {"borequisicaoproducao", &TEmpresa::borequisicaoproducao},
    {"borhhora", &TEmpresa::borhhora},
    {"bormatividade", &TEmpresa::bormatividade},
    {"borota", &TEmpresa::borota},
    {"borpa", &TEmpresa::borpa},
    {"bosaida", &TEmpresa::bosaida},
    {"bosolicitacaocompra", &TEmpresa::bosolicitacaocompra},
    {"botarefa", &TEmpresa::botarefa},
    {"botpestadomel", &TEmpresa::botpestadomel},
    {"botppreestufa", &TEmpresa::botppreestufa},
    {"botprevisaocomercial", &TEmpresa::botprevisaocomercial},
    {"botransportadora", &TEmpresa::botransportadora},
    {"botransportadoravale", &TEmpresa::botransportadoravale},
    {"botransporte", &TEmpresa::botransporte},
    {"botreinamento", &TEmpresa::botreinamento},
    {"bouf", &TEmpresa::bouf},
    {"boveiculo", &TEmpresa::boveiculo},
    {"boworkbox", &TEmpresa::boworkbox},
    {"boclientetpcliente", &TEmpresa::boclientetpcliente},
    {"boclientemensalidade", &TEmpresa::boclientemensalidade},
    {"boorcamento", &TEmpresa::boorcamento},
  };
  return m;
}

// The states of the window's actions and submenus while the switches run.
class Regras {
 public:
  // Both arguments are kept as references, so the window and the company must outlive this object;
  // as a local of AplicarModulosEmpresa it meets that.
  Regras(FormComponents& j, const TEmpresa& e) : j_(j), e_(e) {}

  // A key missing from the table reads as off, so a misspelt one in a rule takes its actions away
  // without an error.
  bool on(const char* chave) const { return ChaveModulo(e_, chave); }
  bool en(const char* a) const { return j_.isEnabled(a); }
  bool vi(const char* a) const { return j_.isVisible(a); }
  // The state is read first and written only on a difference, so a rule that confirms the present
  // state makes no set call on the window.
  void setE(const char* a, bool v) {
    if (j_.isEnabled(a) != v) j_.setEnabled(a, v);
  }
  void setV(const char* a, bool v) {
    if (j_.isVisible(a) != v) j_.setVisible(a, v);
  }

  // The basic rule: an action the rights left enabled is enabled exactly when
  // the switch is on, and shown when the switch is on and the rights show it;
  // one they disabled keeps its state.
  void basico(bool s, std::initializer_list<const char*> acoes) {
    for (const char* a : acoes)
      if (en(a)) {
        // The test above was made before this write, so the visibility is still handled once the
        // action has been disabled here. With the switch off, an enabled and shown action ends
        // disabled and hidden, while one the rights disabled but left shown stays shown.
        setE(a, s);
        setV(a, vi(a) && s);
      }
  }
  // A string literal picks this overload because its decay to const char* ranks above a conversion
  // to bool. Without it the literal would still compile against the bool version and count as
  // true, leaving the switch unread. The same holds for separado and sempre.
  void basico(const char* chave, std::initializer_list<const char*> acoes) { basico(on(chave), acoes); }
  // Enabling and showing separately: each only while the rights allow it.
  void separado(bool s, std::initializer_list<const char*> acoes) {
    for (const char* a : acoes) {
      // Unlike in basico, a disabled action is not skipped: if it is shown, the next line still
      // hides it when the switch is off.
      if (en(a)) setE(a, s);
      if (vi(a)) setV(a, s);
    }
  }
  void separado(const char* chave, std::initializer_list<const char*> acoes) { separado(on(chave), acoes); }
  // Whatever the state: enabled and shown only while both the rights and the switch allow.
  void sempre(bool s, std::initializer_list<const char*> acoes) {
    for (const char* a : acoes) {
      // Reaches the same states as separado by a conjunction instead of a test: enabled with the
      // switch off becomes disabled, disabled with the switch on stays disabled.
      setE(a, en(a) && s);
      setV(a, vi(a) && s);
    }
  }
  void sempre(const char* chave, std::initializer_list<const char*> acoes) { sempre(on(chave), acoes); }
  // Only the visibility.
  void visibilidade(const char* chave, std::initializer_list<const char*> acoes) {
    // The enabled state is left alone, so an action hidden here may still answer true to en() in a
    // later rule.
    for (const char* a : acoes) setV(a, vi(a) && on(chave));
  }
  // The visibility from the switch, then enabled only while shown.
  void visivelDepoisHabilitado(const char* chave, const char* a) {
    // Must come before the next line, which reads the visibility written here. With the switch
    // off, an enabled and shown action is hidden and then disabled; in the opposite order it would
    // end hidden but still enabled.
    setV(a, vi(a) && on(chave));
    setE(a, en(a) && vi(a));
  }
  // The state of another action, never enabling or showing more than the rights.
  void copia(const char* origem, std::initializer_list<const char*> acoes) {
    // Both states of the source are read once, before the writes, so the whole list follows one
    // snapshot. The rules that settle origem must already have run, since a later change to it is
    // not carried over.
    const bool e = en(origem), v = vi(origem);
    for (const char* a : acoes) {
      setE(a, en(a) && e);
      setV(a, vi(a) && v);
    }
  }
  // Enabled when one of the actions is enabled, shown when one is shown and
  // the rights show it; only while the rights leave it enabled.
  void peloGrupo(const char* a, std::initializer_list<const char*> grupo) {
    // An action that the rights or an earlier rule disabled is left as it is, visibility included,
    // so the group cannot bring it back.
    if (!en(a)) return;
    // The two answers are gathered apart: one member enabled but hidden and another shown but
    // disabled together count as enabled and shown. An empty group would disable and hide the
    // action.
    bool e = false, v = false;
    for (const char* g : grupo) {
      e = e || en(g);
      v = v || vi(g);
    }
    setE(a, e);
    setV(a, vi(a) && v);
  }
  // Submenus change only while the rights leave them shown.
  void submenu(const char* nome, bool mostrar, bool habilitar) {
    if (!vi(nome)) return;
    setV(nome, mostrar);
    // Without habilitar a submenu is only hidden and keeps its enabled state.
    if (habilitar && en(nome)) setE(nome, mostrar);
  }

 private:
  FormComponents& j_;
  const TEmpresa& e_;
};

}  // namespace

// The name may be given in capitals, but the stored value must be exactly "S": "s", "N", an empty
// value and an unknown name all give false.
bool ChaveModulo(const TEmpresa& empresa, std::string_view nome) {
  auto it = chaves().find(core::lowerAscii(nome));
  // The end test has to come first, since reading it->second is undefined when nothing was found.
  return it != chaves().end() && empresa.*(it->second) == "S";
}

std::vector<std::string> NomesChavesModulo() {
  std::vector<std::string> nomes;
  // The names come in the map's ascending order, not in that of the rows: boclientetpcliente, near
  // the end of the table, follows boclientemensalidade here.
  for (const auto& [nome, membro] : chaves()) nomes.push_back(nome);
  return nomes;
}

void AplicarModulosEmpresa(FormComponents& janela, const TEmpresa& empresa, const DadosModulos& dados) {
  // Being a named local, it lives until the function returns and so spans all the rules; an
  // unnamed temporary would end with this statement.
  const FormComponents::Lote lote(janela);
  Regras r(janela, empresa);
  r.basico("bofaturamento", {"actFaturamento", "actstfaturamento", "acttpfaturamento"});
  r.basico("boordcompra", {"acttpordcompra"});
  // When the rights disabled actOrdCompra, the other actions of this list keep their state,
  // whereas acttpordcompra above follows the switch on its own.
  if (r.en("actOrdCompra"))
    r.basico("boordcompra", {"actOrdCompra", "actcertificacao", "acttpitordcompra", "acttpitordcompraestado"});
  // Reads actOrdCompra as the rule above left it. With boordcompra off it is already disabled, so
  // botpestadomel is not consulted and acttpestadomel keeps its state; the next line works the
  // same way.
  if (r.en("actOrdCompra")) r.basico("botpestadomel", {"acttpestadomel"});
  if (r.en("actOrdCompra")) r.basico("botppreestufa", {"acttppreestufa"});
  r.basico("bolocacao", {"actLocacao", "actstlocacao", "acttplocacao"});
  r.basico("bometrologia", {"actmetrologia", "actstmetrologia"});
  r.basico("boorcamento", {"actorcamento", "actstorcamento", "acttporcamento", "actorcamentoatravesde"});
  r.basico("botarefa", {"actsttarefa", "acttptarefa", "acttptarefa1", "acttpmotivotarefa", "Actmanagertarefa",
                        "acttpprojeto", "acttpprojeto1"});
  r.basico("bopedido", {"actPedido", "actTpPedido", "actStPedido", "actConsultaPedido"});
  r.sempre("bopedido", {"acttpespecie"});
  r.basico("bopedidomanager", {"actmanagerpedido"});
  r.basico("boconferenciapedido", {"actconferenciapedido", "actstconferenciapedido"});
  r.basico("botprevisaocomercial", {"acttprevisaocomercial"});
  r.basico("bocheque", {"actcheque", "actstcheque", "actconsultacheque"});
  r.basico("bocomissaofaixa", {"acttpcomissaofaixa"});
  r.basico("borepresentante", {"actRepresentante", "actStRepresentante", "acttprepresentante", "actConsultaRepresentante"});
  r.basico("boregiaoaplicacao", {"actregiaoaplicacao"});
  r.basico("bocorridaquimica", {"actcorridaquimica"});
  r.basico("borpa", {"actrpa"});
  r.basico("botransportadoravale", {"acttptransportadoravale", "acttransportadoravale"});
  // The rules for actmarca and, further down, for actctetpmedida and its neighbours read the
  // visibility of actcte, so it has to be settled before them.
  r.visivelDepoisHabilitado("bocte", "actcte");
  r.basico("bomdfe", {"actmdfe", "acttpmdfe"});
  r.basico("bociot", {"actciot"});
  r.basico("bofretepedagio", {"actfretepedagio"});
  r.basico("boapontamento", {"acttpparada"});
  r.basico("boplconta", {"actmanagerplconta", "acttprateio"});
  r.basico("bolistapreco", {"actlistapreco"});
  r.basico("boduplicatanegociacao", {"actnegociacao"});
  r.basico("bocobrancabancaria", {"actcobranca"});
  r.basico("bolivrofiscal", {"actlivro"});
  r.sempre("boativopiscofins", {"actativopiscofins"});
  r.basico("bocor", {"actCor"});
  r.basico("boaprovacao", {"acttpaprovacao"});
  r.visivelDepoisHabilitado("bormatividade", "actrmatividade");
  r.visibilidade("bodureza", {"actdureza"});
  // Brands: first by the transport documents and the equipment as the rights left them.
  r.basico(r.vi("actcte") || r.vi("actequipamento"), {"actmarca"});
  r.separado("boequipamento", {"actstequipamento", "acttpequipamento", "acttpequipamento2", "actgrpequipamento"});
  // Has to stay below the actmarca rule. With bocte and boequipamento off, boveiculo on and full
  // rights, that rule still sees actequipamento shown and keeps actmarca, which the group rule
  // near the end then keeps through actveiculo. Run earlier, this line would get actmarca disabled
  // for good.
  r.basico("boequipamento", {"actequipamento"});
  r.basico("boordserv", {"actordserv", "actcondentrega", "acttpvoltagem", "actstlink", "actstordserv", "acttpordserv",
                         "actstgarantia", "actstitetapa", "actgarantia", "acttpcondentrega"});
  r.basico("boworkbox", {"actworkbox"});
  r.basico("bocontrato", {"actcontrato", "actstcontrato", "acttpcontrato"});
  r.visibilidade("boetapa", {"actetapa"});
  r.separado("bofuncionario", {"actTurno", "actfuncionario", "actfuncao"});
  // Touches the visibility alone; the enabled state stays as the rights set it.
  if (r.vi("acttpexameperiodico")) r.setV("acttpexameperiodico", r.on("bofuncionario"));
  r.separado("botreinamento", {"acttptreinamento", "acttreinamento"});
  r.separado("borhhora", {"actrhhora", "acttprhhora"});
  r.separado("bopontotrabalho", {"actrhocorrencia", "actrhmaster", "acttprhocorrencia", "acttpconvenio",
                                 "actpontotrabalho", "actferiadolocal", "acttpbancohoras", "acttpabono"});
  r.separado("bopaciente", {"actpaciente", "actstpaciente", "actprofissao", "actrisco", "acttprisco"});
  r.separado("boprofissional", {"actprofissional", "actespecialidade"});
  r.separado("borota", {"actrota", "acttprota"});
  r.separado("boveiculo", {"actveiculo", "acttpveiculo", "acttpveicmanut"});
  r.separado("boembarque", {"actembarque", "acttpembarque"});
  r.separado("botransporte", {"acttransporte"});
  r.basico("boordproducao", {"actordproducao", "acttpordproducaotratamento", "acttpitordproducaolote",
                             "acttpmotivorevisao", "acttphoraextra", "acttpordproducaoinspecao", "acttpordproducao",
                             "actstordproducao"});
  r.sempre("boordproducao", {"acttpmotivoapontamento", "acttpapontamento"});
  r.basico("boordproducaoclassificacao", {"actordproducaoclassificacao"});
  r.basico("borequisicaoproducao", {"actrequisicaoproducao", "actstrequisicaoproducao", "acttprequisicaoproducao"});
  r.basico("bocliente", {"actCliente", "actstCliente", "actConsultaCliente"});
  r.basico("bofornecedor", {"actFornecedor", "acttpfornecedor", "actstfornecedor"});
  r.basico("bofornecedoriqf", {"actclfornecedor", "acttpcriterioiqf"});
  r.basico("bofornecedorpreselecao", {"actpreselecaofornecedor"});
  r.basico("botransportadora", {"actTransportadora", "actsttransportadora"});
  r.basico("boadntcliente", {"actadntcliente", "acttpadntcliente"});
  r.basico("boadntfornecedor", {"actadntfornecedor", "acttpadntfornecedor"});
  r.basico("bopdv", {"actpdv"});
  r.basico("bosaida", {"actsaida", "acttpsaida", "actconsultasaida"});
  r.basico("boentrada", {"actentrada", "acttpentrada", "actconsultaentrada"});
  r.basico("bocaixafinanceiro", {"actcaixafinanceiro", "actcatextrato", "actMovimentacao", "actconsultaMovBancario"});
  r.basico("boconta", {"actConta"});
  r.basico("boduplicata", {"actstregcobranca", "actDuplicata", "actconsultaduplicata", "actManagerDuplicata"});
  r.basico("boautpagto", {"actAutpagto", "actconsultaautpagto", "actManagerAutPagto"});
  r.basico("bomovto", {"actMovto", "acttpmovto", "actbaixaestoque", "actentradaestoque", "actConsultaMovto"});
  r.basico("boproduto", {"acttpgradevalor", "actProduto", "acttpproduto", "actconsultaproduto", "actManagerproduto",
                         "actUnidade"});
  r.basico("bocntcusto", {"actmanagercntcusto"});
  r.basico("bocondpagto", {"actCondpagto"});
  r.basico("bouf", {"actuf"});
  r.basico("borequisicao", {"actrequisicao", "acttprequisicao"});
  r.basico("bosolicitacaocompra", {"actsolicitacao", "actstsolicitacao", "acttpsolicitacao"});
  r.basico("bopedidomaterial", {"actpedidomaterial", "actfinalidadeordcompra", "acttpaprovacaocotacao",
                                "actclpedidoMaterial", "acttppedidomaterial"});

  // Rules that follow more than one switch or another action.
  r.basico(dados.gradeValorAtivado, {"actgrade"});
  // Inverted: the action is taken away when bo_simples_nacional() is true.
  r.sempre(!empresa.bo_simples_nacional(), {"actplcontabil0500"});
  // Either switch is enough: bopedido off with boembarque on leaves actstembarque as the rights
  // set it. The switches themselves are read, so the rights over other actions do not count.
  r.separado(r.on("bopedido") || r.on("boembarque"), {"actstembarque"});
  r.basico(r.on("bosaida") || r.on("boentrada") || r.on("boautpagto") || r.on("boduplicata"), {"acttpcobranca"});
  // Reads the action instead of the bocte switch, so an actcte hidden by the rights also takes
  // these three away.
  r.basico(r.vi("actcte"), {"actctetpvlprestacao", "actctetpmedida", "acttabirpf"});
  // One enabled action of the three is enough. Their own rules stand above; placed before those,
  // this test would see the rights alone.
  r.basico(r.en("actOrdCompra") || r.en("actpedidomaterial") || r.en("actrequisicao"), {"acttpaplicacao"});
  r.peloGrupo("actmodelo", {"actequipamento", "actveiculo", "actordserv"});
  // Second condition on actmarca, which stays enabled only if it passed the earlier rule and one
  // of these three is still enabled.
  r.peloGrupo("actmarca", {"actequipamento", "actveiculo", "actordserv"});
  // The source went through separado, so it can be disabled yet shown; copia carries each state
  // over separately.
  r.copia("actveiculo", {"acttpcombustivel"});
  r.copia("actRepresentante", {"acttpcomissao", "acttpcomissaoproduto", "acttpcomissaorepresentante"});
  r.copia("actorcamento", {"acttpcriterioorcamento", "acttpdeclinarorcamento"});
  r.copia("actcaixafinanceiro", {"actlinkextrato"});

  r.submenu("sbmTabelasProduto", r.on("boproduto"), false);
  r.submenu("sbmTabelasProducao", r.on("boordproducao"), false);
  r.submenu("sbmTabelasOrdemServico", r.on("boordserv"), true);
  r.submenu("sbmTabelasFuncionario", r.on("bofuncionario"), true);
  // Hidden once both actions are hidden, whether by the rights or by a switch, so it must follow
  // the rules of bofornecedoriqf and bopedidomaterial.
  r.submenu("sbmTabelasClassificacao", r.vi("actclfornecedor") || r.vi("actclpedidoMaterial"), false);
  r.submenu("sbmTabelasTributacao", r.vi("actentrada") || r.vi("actsaida"), false);
}

}  // namespace orvane::app
