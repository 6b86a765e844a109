/*
 * Holds the company row as a persistent object with plain public column members, and lets other
 * libraries attach their own per-company lists without this header knowing their types. A library
 * supplies a table name and a list class; from these a factory is registered that builds a
 * type-erased holder. Each company owns its holders in name/holder pairs, and typed access casts a
 * holder back to the list class given at registration. The name and the class must therefore agree
 * between registering and asking. Loading goes by company code, which reaches each holder as an
 * argument because a holder keeps no link to its company.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "session/rotina/classe_interna.h"
#include "core/currency.h"
#include "core/datetime.h"
#include "session/company/orm/empresa_detalhe.h"
#include "session/company/orm/segredo.h"
#include "session/reference/orm/tabelas.h"
#include "session/reference/orm/uf.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/persistentobject.h"

namespace orvane::masterdata {

// A list of another library's table that the company record holds with the
// company's rows (collection types, product types, statuses ...). The library
// that owns the table registers it once (registrarListaEmpresa); every company
// record then carries an instance and CarregarEmpresa loads it.
class TEmpresaDetalhe {
 public:
  // Needed because companies own their holders as unique_ptr<TEmpresaDetalhe>: deletion goes
  // through the base, and without a virtual destructor the list inside the derived class would not
  // be destroyed properly.
  virtual ~TEmpresaDetalhe() = default;
  // The code comes in as an argument, so the same instance can be loaded for one company and later
  // for another.
  virtual void Carregar(std::int64_t acdempresa) = 0;
  // Empties the rows but keeps the holder itself, so a list pointer obtained earlier from
  // TEmpresa::lista still points to a live, now empty, list.
  virtual void Limpar() = 0;
};

// L must be default-constructible and offer LerSql, Clear and an `items` container of smart
// pointers whose pointee has a static Meta().table(). Every L gives an unrelated class, even when
// one list type derives from another, so a holder made for a derived list cannot be reached by
// asking for its base list.
template <class L>
class TEmpresaListaDetalhe final : public TEmpresaDetalhe {
 public:
  // Public because TEmpresa::lista hands out its address. It lives inside the holder, so that
  // address is good only as long as the holder is.
  L lista;
  // The record class is derived from the container: if `items` is a vector of std::shared_ptr<X>,
  // value_type is that pointer and element_type is X, so L needs no separate declaration of its
  // row type.
  void Carregar(std::int64_t acdempresa) override {
    using Item = typename decltype(L::items)::value_type::element_type;
    // The table name comes from the row class and not from the name used at registration, which
    // serves only for lookup. For a row class mapped to table T and company 7 the text is "SELECT
    // * FROM T WHERE CDEMPRESA=:cdempresa", with 7 passed as a parameter. The table must therefore
    // have a CDEMPRESA column. There is no ORDER BY, so code that depends on a row order has to
    // sort.
    lista.LerSql("SELECT * FROM " + Item::Meta().table() + " WHERE CDEMPRESA=:cdempresa", {{"cdempresa", acdempresa}});
  }
  // Calls the list's own Clear and leaves the list object in place, which is what keeps pointers
  // to it usable.
  void Limpar() override { lista.Clear(); }
};

// Takes a factory and not a finished object, since each company needs a list of its own; a shared
// one would mix the rows of two companies. Whoever calls `criar` receives the ownership. `tabela`
// is the key that must later be passed to TEmpresa::lista, spelled the same way.
void registrarDetalheEmpresa(const std::string& tabela, std::function<std::unique_ptr<TEmpresaDetalhe>()> criar);

// The accounting firm of the company (a supplier): what the company record reads of it.
struct TEmpresaContador {
  std::int64_t cdfornecedor = 0;
  std::string rzsocial;
  std::string nucpf;
  // What register 0100 of the EFD ICMS/IPI file declares of the firm.
  std::string nucnpj, nucep, dsendereco, dsnumero, dscomplemento, nmbairro, nufone1, nufax, email;
  std::int32_t cdmunicipio = 0;
};

// The company: the tenant of the shared database, with its identity, address,
// tax data and option columns, and the settings and lists that CarregarEmpresa
// loads with it. Written without audit columns.
class TEmpresa : public persistence::TPersistentObject {
  ORVANE_RECORD(TEmpresa)
 public:
  TEmpresa();
  ~TEmpresa() override;
  // The holders are owned through unique_ptr, so a copy could not share them. Declaring the copy
  // operations also suppresses the implicit moves: a company is passed by reference or pointer,
  // and pointers into its members never have to follow it to another object.
  TEmpresa(const TEmpresa&) = delete;
  TEmpresa& operator=(const TEmpresa&) = delete;

  std::int64_t cdempresa = 0;
  // Identificação
  std::string nmempresa;
  std::string rzsocial;
  // Endereço
  std::string dsendereco;
  std::string dsnumero;
  std::string dscomplemento;
  std::string nmbairro;
  std::string nucxpostal;
  std::string nucep;
  // Only the code is stored in the column. The row it refers to is the separate member `uf`, and
  // assigning a new code here does not refresh that member; the same holds for cdmunicipio and
  // `municipio`.
  std::int32_t cduf = 0;
  std::int32_t cdmunicipio = 0;
  // Contato
  std::string nufone1;
  std::string nufax;
  std::string email;
  std::string homepage;
  // Documentos e tributação
  std::string nucnpj;
  std::string nuinscest;
  std::string nuinscmunicipal;
  std::string nucnae;
  std::string nmresponsavel;
  std::string cdtpregimetributario;
  // bo_simples_nacional tests this number, not the text code in cdtpregimetributario: 1 and 2 give
  // true, while 3 or the initial 0 give false. Assigning one of the two columns leaves the other
  // as it was, so a change of regime has to consider both.
  std::int32_t cdtpregime = 0;
  std::string cdtpempresa;
  // The bo columns are text, not bool. A fresh record holds an empty string in them, except for
  // bodecisaojudicialpiscofins, which starts at "N". Tests must allow for the empty value: on a
  // new record `== "S"` is false but `!= "N"` is true.
  std::string bosubstituto;
  std::string boret;
  std::int32_t cdnfseregimeespecialtributacao = 0;
  std::int32_t cdnfseregimeapuracaosn = 0;
  std::int32_t cdoptantesn = 0;
  // Contabilidade
  std::int64_t cdfornecedor = 0;
  // nmcontador and nucpfcontador are columns of the company itself, while `contador` holds what
  // was read of the firm from its supplier data. Changing one does not change the other.
  std::string nmcontador;
  std::string nucpfcontador;
  std::string nucrc;
  // Outros
  std::string nmcontato;
  std::string nuversao;
  double qtpedidosavaliacao = 0;
  core::DateTime tsdfe;
  core::DateTime tsdfeproximaconsulta;
  std::int32_t cdplcontacterpa = 0;
  std::int32_t cdcntcustocterpa = 0;
  std::int32_t cdplcontarpa = 0;
  std::int32_t cdcntcustorpa = 0;
  // Opções: Aquisição
  std::string boentrada;
  std::string boentradacheckncm;
  std::string boentradarateionremover;
  // The static Obtertpsequencianuautpagto cannot read this member; the caller passes the numbering
  // scheme in as its first argument.
  std::int32_t tpsequencianuautpagto = 0;
  std::string boordcompra;
  std::string dspathordcompra;
  std::string boordcomprapesagem;
  std::string botpestadomel;
  std::string botppreestufa;
  std::string bopedidomaterial;
  std::string dspathpedidomaterial;
  std::string borequisicao;
  std::string bosolicitacaocompra;
  // Opções: Cadastro
  std::string bocliente;
  std::string dspathcliente;
  std::string boitcontclientefoneobrigatorio;
  std::string boclientecnpjbuscarreceita;
  std::string boclientecnpjobrigatorio;
  std::string boclientecnpjrepetido;
  std::string boclientecpfobrigatorio;
  std::string boclientecpfrepetido;
  std::string clientenovopadraotppessoa;
  std::string boclientecdreduzido;
  std::string boclientecadastro;
  std::string boclientefinanceiro;
  std::string boclienteobservacao;
  std::string boclienteoutros;
  std::string boclienteproduto;
  std::string boclienteproprietario;
  std::string boclienteproprietarioaviso;
  std::string boclienteproprietarioobrigato;
  std::string boclienteproprietarionome;
  std::string boclienteproprietariocpfcnpj;
  std::string boclienteproprietarioprsocio;
  std::string boclientecpfproprietariodebito;
  std::string boclienteenderecoobrigatorio;
  std::string boclienteenderecorepetido;
  std::string boclienteemailjuridicaobrigato;
  std::string boclientefuncionariovendedor;
  std::string boclientermatividade;
  std::string boclientermatividadeobrigato;
  std::string boclientemensalidade;
  std::string boclientefoneobrigatorio;
  std::string boclientetpcliente;
  std::string boclientetpclienteobrigatorio;
  std::string boclientetpregimeobrigatorio;
  std::string boequipamento;
  std::string equipamentonupatrimonionome;
  std::string dspathequipamento;
  std::string equipamentonuserienome;
  std::string bometrologia;
  std::string dspathmetrologia;
  std::string bofornecedor;
  std::string bofornecedorcnpjobrigatorio;
  std::string bofornecedorcnpjrepetido;
  std::string bofornecedorcpfobrigatorio;
  std::string bofornecedorcpfrepetido;
  std::string dspathfornecedor;
  std::string bofornecedorcdreduzido;
  std::string bofornecedorpreselecao;
  std::string bofornecedorconsulta;
  std::string bofornecedoriqf;
  std::int32_t nuiqfavaliacao = 0;
  core::Date dtinicioiqf;
  std::string bofornecedorrmatividade;
  std::string bofornecedortpobrigatorio;
  std::string bopaciente;
  std::string boprofissional;
  std::string botransportadora;
  std::string botransportadorabanco;
  std::string dspathtransportadora;
  std::string nucntcontabiltransportadora;
  std::string botransportadoracdreduzido;
  std::string botransportadoranuinss;
  std::string botransportadoraobrigatorio;
  std::string botransportadoravale;
  // Opções: Comercial
  std::string bocontrato;
  std::string bolistapreco;
  std::string boorcamento;
  std::string dspathorcamento;
  std::string dspathitorcamento;
  std::string bofileitorcamentotoordproducao;
  std::string boorcamentonmproduto;
  std::string bodureza;
  std::string boorcamentolocalizarhorario;
  std::string boorcamentorepresentanteview;
  std::string bopedido;
  std::string dspathpedido;
  std::string boconferenciapedido;
  std::string emailpedido;
  std::string bopedidocorlinha;
  std::string bopedidomanager;
  std::string bopedidotemporizador;
  std::string boappintegracao;
  std::string bopedidoncheckestoque;
  std::string dsitpedidodesenho;
  std::string bonupedido;
  std::string bopedidorepresentanteview;
  std::string botprevisaocomercial;
  std::string borepresentante;
  std::string bocomissaofaixa;
  std::string borepresentanteobrigatorio;
  // Opções: Custos
  double prsupersimples = 0;
  double prdespesaoperacional = 0;
  // Opções: Distribuição DF-e
  std::int64_t nunsucte = 0;
  // DF-e distribution numbers documents with an NSU of up to 15 digits, far beyond the
  // 2,147,483,647 of a 32-bit integer, hence the 64-bit type. CT-e has a distribution service with
  // its own numbering, so its pair must not be mixed with nunsu and numaxnsu.
  std::int64_t numaxnsucte = 0;
  std::int64_t nunsu = 0;
  std::int64_t numaxnsu = 0;
  std::string bodfecienciaautomatico;
  std::string bodistribuicaodfencheckhora;
  // A time of day with no date, unlike tsdfe and tsdfeproximaconsulta, which are full date-times;
  // comparing them needs a day to be supplied.
  core::Time hrconsultadfe;
  // Opções: Faturamento
  std::string bocte;
  std::int32_t nudiaprevisaoentregacte = 0;
  std::string boctemensagemcontratada;
  std::string boctemensagemveiculo;
  std::string bocteimpressaorpa;
  std::string dspathcte;
  std::string boctedigitardtemissao;
  std::string emailcopiacte;
  std::string bocteseguradora;
  std::int32_t cdcteformapagamento = 0;
  std::string boctetransportadoratpregime;
  std::string dsxcaracser;
  std::string bocteexcluir;
  std::string boctevlfretemaior;
  double prctesaldo = 0;
  std::int32_t cdctetpprevisaoentrega = 0;
  std::int32_t cdctetpprevisaoentregah = 0;
  std::int32_t cdprodutocte = 0;
  std::string nurntrc;
  // Text, whereas the similarly named cdcntcustocterpa is an integer. They are separate columns,
  // and setting one does not update the other.
  std::string nucntcustocterpa;
  std::string borpacreditopiscofins;
  std::string dscteobservacaorpa;
  std::string nuplcontacterpa;
  std::string cdtpcteresponsavelseguro;
  // Supplier codes are 64-bit here, in cdfornecedor and in TEmpresaContador; passing one through a
  // 32-bit variable would corrupt large codes.
  std::int64_t cdfornecedorseguradora = 0;
  std::string nuapolice;
  std::string boctesomarpedagiosaldo;
  std::string bofretepedagio;
  std::int32_t cdctetptomador = 0;
  std::string nmunidadectecarga;
  std::string boembarque;
  std::string bofaturamento;
  std::string bosaida;
  TSegredo dsnfsefrasesecreta;
  TSegredo dsnfsesenha;
  std::string bosaidaobservacao;
  std::string dspathsaida;
  std::string bosaidafretevazio;
  std::string bopdv;
  std::string nucntcontabilnfce;
  std::int32_t tpsequencianuduplicata = 0;
  std::string bomdfe;
  std::string dspathmdfecancelar;
  std::string dspathmdfeencerrar;
  std::string bociot;
  std::int32_t nudiasencerramentomdfe = 0;
  std::int32_t qtmdfecte = 0;
  std::int32_t qtmdfereboque = 0;
  std::int32_t qtmdfetransportadora = 0;
  std::int32_t qtmdfenfe = 0;
  std::int32_t qtmdfepercurso = 0;
  std::int32_t qtmdfecarregamento = 0;
  std::int32_t qtmdfedescarregamento = 0;
  std::int32_t cdmdfetptransp = 0;
  // Opções: Financeiro
  std::string boadntcliente;
  std::string boadntclienteordproducao;
  std::string boadntfornecedor;
  std::string bocaixafinanceiro;
  std::int32_t nudiasposteriormovbancario = 0;
  std::int32_t nudiasanteriormovbancario = 0;
  std::string bobaixaretroativa;
  std::string tpvalorbaixa;
  std::string bocntcusto;
  std::string bocntcustopaigerenciador;
  std::string dsmaskcntcusto;
  std::string bocheque;
  std::string bocobrancabancaria;
  std::string bocodigocontabil;
  std::string nucnpjalterdata;
  std::string cddebitoadntcliente;
  std::string cddebitoadntfornecedor;
  std::string cddebitoautpagtodesconto;
  std::string cddebitoautpagtojuros;
  std::string cddebitoautpagtomulta;
  std::string cddebitoautpagtotarifa;
  std::string cdcreditoduplicatadesconto;
  std::string cdcreditoduplicatajuros;
  std::string cdcreditoduplicatamulta;
  std::string cdcreditoduplicatatarifa;
  std::string cdcreditorecebimento;
  std::string cddebitotransferencia;
  std::string bocondpagto;
  std::string boconta;
  std::string boautpagto;
  std::string boautpagtoaprovacao;
  std::string dspathautpagto;
  std::string boautpagtofuncionario;
  std::int32_t cdcontaautpagto = 0;
  std::int32_t cdmovimentacaoautpagto = 0;
  std::string boduplicata;
  double prmulta = 0;
  double prmoradiaria = 0;
  std::string dspathduplicata;
  std::string boduplicatacobranca;
  std::string boduplicatadtagendaobrigato;
  std::int32_t cdeventoemailduplicataboleto = 0;
  std::string boduplicatalimitecredito;
  std::int32_t cdduplicatalimitecredito = 0;
  std::int32_t nudiasvencimentoduplicata = 0;
  std::string boduplicatanegociacao;
  std::string boduplicatacopiarobsboleto;
  std::string bogerenciadorfinanceiroordcompr;
  std::string bogerenciadorfinanceiropedido;
  std::string boplconta;
  std::string boplcontarateiofuncionario;
  std::string dsmaskplconta;
  std::string borpa;
  double pradiantamentorpa = 0;
  std::string nucntcustorpa;
  std::string nuplcontarpa;
  // Opções: Geral
  std::string boaprovacao;
  std::string dspathexportarexcel;
  std::string bocor;
  std::string tpenvioemail;
  std::int32_t emailporta = 0;
  std::string emailsmtp;
  std::string boemailssl;
  std::string boemailtls;
  std::string boallrecords;
  std::int32_t nuallrecords = 0;
  std::string bologsetboleto;
  std::string bologcliente;
  std::string bologcobranca;
  std::string bologentrada;
  std::string bologautpagto;
  std::string bologduplicata;
  std::string bologequipamento;
  std::string bologlocacao;
  std::string bologmdfe;
  std::string bologsaida;
  std::string bologorcamento;
  std::string bologordcompra;
  std::string bologordproducao;
  std::string bologpedido;
  std::string bologproduto;
  std::string bolograteio;
  std::string bologrequisicao;
  std::string bologserie;
  std::string bologtpsaida;
  std::string boignoraravisoversao;
  std::string bolocacao;
  std::string dspathlocacao;
  std::string bolocacaorenovarcontrato;
  std::int32_t nuregistropagina = 0;
  std::int32_t nudiasvalidadesenha = 0;
  std::string bormatividade;
  std::string bouf;
  std::string boveiculo;
  // Opções: Logística
  std::string botransporte;
  std::string borota;
  // Opções: Material
  std::string bomovto;
  std::string bomovtosubproduto;
  std::string boproduto;
  std::string boprodutoalterarnome;
  std::string dspathproduto;
  std::string boprodutocodfornecedorunico;
  core::Date dtestoque;
  core::Date dtrecalculosubproduto;
  std::int32_t numesestoqueminimo = 0;
  std::int32_t numesestoquegatilho = 0;
  // An integer, while the other numeric pr columns are double: assigning 12.5 stores 12.
  std::int32_t prestoquegatilho = 0;
  std::string boprodutonmrepetido;
  std::string boprodutoordservestoquezerado;
  std::string boprodutosimilar;
  std::string boprodutoqtestoque2;
  std::string boprodutocdreduzidosearch;
  std::string dsmaskgrupo;
  std::string bonucdproduto;
  // Opções: Produção
  std::string boagenda;
  std::string boapontamento;
  std::string boapontamentoativarhrinicio;
  std::string boapontamentofinalautomatico;
  std::string boapontamentofuncionariorepete;
  std::string bocorridaquimica;
  std::string botarefa;
  std::string dspathprojeto;
  std::string dspathtarefa;
  std::string botarefadiagnostico;
  std::string botarefaemailcontato;
  std::string botarefalistaverificacao;
  std::string boordproducao;
  std::string bostordproducaoautomatico;
  std::string dspathordproducao;
  std::string dspathordproducaodesenho;
  std::string dspathordproducaocertifica;
  std::string dspathordproducaolaudo;
  std::string boordproducaoclassificacao;
  std::string boordproducaofuncionario;
  std::string boordproducaoprvinstalacao;
  std::string boordproducaomunicipio;
  std::string boordproducaondtentregafaturar;
  std::string boregiaoaplicacao;
  std::string boordserv;
  std::string boworkbox;
  std::string boworkboxconfirmarmudancaetapa;
  std::string dsworkboxgeral;
  std::string dsworkboxpessoal;
  std::string boexibircliente;
  std::string boexibirequipamento;
  std::string boworkboxfiltrar;
  std::int32_t workboxqtfiltro = 0;
  std::string boworkboxmenususpensoetapa;
  std::string boworkboxordserv;
  std::string boworkboxresponsavel;
  std::string boworkboxpessoal;
  std::string boworkboxgerente;
  std::string boworkexecucao;
  std::string dspathordserv;
  std::string boetapa;
  std::string boordservpreenchertipo;
  std::string borequisicaoproducao;
  // Opções: RH
  std::string borhhora;
  std::string bofuncionario;
  std::string dspathfuncionario;
  core::Date dtiniciohoraextra;
  std::string bopontotrabalho;
  std::string dspathrelogix;
  std::string dsservidorrelogix;
  core::DateTime qthoranegativa;
  std::string botreinamento;
  // Opções: Tributação
  std::string bolivrofiscal;
  std::string boblocok;
  std::string boblocok230;
  std::string nutpe111ajusteciapi;
  std::string cdreceitaicms;
  // Stored as text, so "05" and "5" are different values, and arithmetic needs a conversion first.
  std::string nudiavencimentoicms;
  std::string bogerarspedpordata;
  std::string bosped1400;
  std::string cdtplayoutk010;
  std::string cdind_perfil;
  std::string bospedcte;
  std::string cdind_ativ;
  double alcofinscte = 0;
  double alpiscte = 0;
  std::string boativopiscofins;
  std::string bobasesemicmsentrada;
  std::string bobasesemicms;
  std::string boicmsdesconto;
  std::string bobasesemiss;
  std::string bobasesemipientrada;
  std::string bobasesemipi;
  std::string bopiscofinsblocoa;
  std::string bopiscofinsblocof500;
  core::Date dtiniciopiscofinsblocof500;
  std::string boissforabasepiscofins;
  // Court decisions on the PIS/COFINS base: "S" turns them on; the two lawsuits' numbers.
  std::string bodecisaojudicialpiscofins = "N", nuprocessoexclusaoiss, nuprocessoexclusaopiscofins;
  std::string cdnaturezareceita04;
  std::string cdnaturezareceita08;
  std::string cdind_reg_cum;
  std::string bospedpiscofinsrecupera;
  std::string cdindicadorincidencia;
  std::string cdindicadoratividade;
  std::string cdindescrituracao;
  std::string cdindicadorpessoajuridica;
  std::string cdindicadorapropriacao;
  std::string bospedctepiscofins;
  std::string cdsuframa;
  std::string cdindicadorcontribuicao;
  core::Date dtiniciolivro;
  std::string bolivrofiscalsintegraecfitem;
  std::string bolivroignorarerro;
  std::string bolivrofiscalmesatual;
  std::string borecalculocustomedioslp1a;
  // Balances use core::Currency, while rates such as alpiscte and alcofinscte are double; keep
  // amounts in the currency type when adding columns or computing with them.
  core::Currency vlsaldocredor;
  core::Currency vlsaldocredoripi;
  core::Date dtiniciosaldocredorpiscofins;
  core::Currency vlsaldocredorpis;
  core::Currency vlsaldocredorcofins;
  std::string bolivroproducao;
  std::string bolivroproducaoalterar;
  std::int32_t qtdiaentradaestoquelivroprod = 0;
  std::int32_t qtdiasaidaestoquelivroproducao = 0;
  std::string cdalterdata;
  // ---- detail records and lists (not columns)
  TUF uf;
  TMunicipio municipio;
  TEmpresaContador contador;
  // Assigning a new text to dsmaskcntcusto does not by itself rebuild these levels. The third mask
  // kind, "grupo", has its text in dsmaskgrupo but no level list among these members.
  app::TListaMascaraNIvel maskcntcusto;  // the levels of dsmaskcntcusto
  app::TListaMascaraNIvel maskplconta;   // the levels of dsmaskplconta
  TEmpresaEmail empresaemail;
  TEmpresaCIOT ciot;
  TEmpresaF100 empresaf100;
  TEmpresaF100Duplicata empresaf100duplicata;
  // Lists whose classes this header can include are ordinary members with a fixed type; those
  // owned by other libraries are reached through lista<L>().
  TempresacteautxmlList empresacteautxml;
  TempresanfeautxmlList empresanfeautxml;
  TempresamdfeautxmlList empresamdfeautxml;
  TempresaclascontribuinteList empresaclascontribuinte;
  TunidadeList unidade;
  // Loaded by the electronic-document settings, not by CarregarEmpresa.
  TEmpresaCertificado certificado;
  // A true result from CarregarEmpresa says nothing about this member or `certificado`; code that
  // needs them must have the document settings loaded first.
  TEmpresaWebservice webservice;

  // The list of another library's table registered for the company; null when
  // that library registered none.
  template <class L>
  L* lista(const std::string& tabela) {
    // dynamic_cast turns a null holder into null, and does the same when the table was registered
    // with another list class. A null result can thus also mean a mismatched L: a table registered
    // with list class A yields null for lista<B>.
    auto* d = dynamic_cast<TEmpresaListaDetalhe<L>*>(detalhe(tabela));
    // The company keeps ownership: callers must check for null, must not delete the pointer, and
    // must not keep it beyond the company's life.
    return d ? &d->lista : nullptr;
  }
  // The untyped lookup behind lista<L>(), for code that needs only Carregar or Limpar and not the
  // row type.
  TEmpresaDetalhe* detalhe(const std::string& tabela);

  // Loads the company and its details; false (and an empty record) when the code
  // does not exist.
  bool CarregarEmpresa(std::int64_t acdempresa);

  // Simples Nacional: assessment regime 1 or 2.
  bool bo_simples_nacional() const { return cdtpregime == 1 || cdtpregime == 2; }
  // The ICMS regime of the company's documents from its tax-regime type (the
  // NF-e's CRT codes): 1, the normal regime's two-digit situations, for "3"
  // (normal regime) and "2" (Simples Nacional past its sub-limit, which reports
  // ICMS as the normal regime does); 2, the CSOSN, for "1", "4" (MEI) and an
  // empty code.
  std::int32_t get_cdtpregimeicms() const;
  // The suffix of instalment `i` of `count` in a document number.
  static std::string Obtertpsequencianuautpagto(std::int32_t tpsequencia, std::int32_t count, std::int32_t i);
  std::string ObterCNPJAlterdata() const;
  std::string ObterNmContador() const;
  std::string ObterNucpfContador() const;
  // Const and returned by value, so the form stored in nucnpj stays as it is.
  std::string nucnpjSemCaracter() const;
  std::string NuinscestParaNFE() const;
  // The ICMS rate for a destination state: 0 for state 0, the company state's
  // internal rate inside it, the interstate rate from it otherwise.
  double get_aliquota_destino(std::int32_t acduf, const TufList& ufs) const;
  // Raises the first issuer datum that is missing.
  void SetEmitenteConsistir() const;
  // Masks by kind: "grupo", "cntcusto", "plconta".
  std::int32_t get_ponto_maskara(const std::string& tp) const;
  // Despite its name it changes nothing in the record, being const; the results go into the two
  // vectors the caller passes by reference.
  void set_ponto_maskara(const std::string& tp, std::vector<std::int32_t>& posicao,
                         std::vector<std::int32_t>& tamanho) const;
  // Answers with a bool, whereas SetEmitenteConsistir returns nothing and reports by raising.
  // Since that one stops at the first missing datum, supplying it may only bring the next one to
  // light.
  bool CamposExportacaoCadastroEmpresaPreenhidos() const;

 private:
  std::string mascara(const std::string& tp) const;
  void limparDetalhes();
  // Pairs of table name and owned holder. The holders sit behind unique_ptr, so when the vector
  // grows only the pointers move and the lists already handed out keep their addresses. The vector
  // itself does not prevent two entries with the same name.
  std::vector<std::pair<std::string, std::unique_ptr<TEmpresaDetalhe>>> detalhes_;
};

// L cannot be deduced from the argument, so the call has to name it, as in
// registrarListaEmpresa<L>("T"), and lista must later be asked with the same L and the same name.
template <class L>
void registrarListaEmpresa(const std::string& tabela) {
  // The lambda captures nothing and builds a new, empty list on each call, so no state passes
  // between companies. std::function converts the unique_ptr of the derived holder to the base
  // pointer on return.
  registrarDetalheEmpresa(tabela, [] { return std::make_unique<TEmpresaListaDetalhe<L>>(); });
}

// An assessment-regime type.
class TTpRegime : public persistence::TPersistentObject {
  ORVANE_RECORD(TTpRegime)
 public:
  // TEmpresa::bo_simples_nacional has the codes 1 and 2 written into it, so renumbering these rows
  // would change which companies count as Simples Nacional.
  std::int32_t cdtpregime = 0;
  std::string nmtpregime;
};

class TtpregimeList : public persistence::TRecordList<TTpRegime> {
 public:
  // Takes a code and gives a position, which need not be equal. The position holds only for the
  // list's present content and must be looked up again after a reload or a change of order.
  int indice(std::int32_t acodigo) const;
};

// All companies (the login offers them).
class TempresaList : public persistence::TRecordList<TEmpresa> {
 public:
  // "SELECT EMPRESA.* FROM EMPRESA", the condition or join, ordered by the code,
  // upper-cased; one progress step per company.
  bool Ler(const std::string& sqlwhere);
  // The companies whose column `cdfield` holds the code.
  bool Ler(std::int64_t codigo, const std::string& cdfield);
  // Static, so the statement can be obtained without a list. The argument is a piece of SQL, not a
  // value; for a plain match on one column there is the Ler overload that takes a code and a
  // column name.
  static std::string SQLLer(const std::string& sqlwhere);
};

// Registers every record class of the master-data records library.
void registerOrmRecords();

}  // namespace orvane::masterdata
