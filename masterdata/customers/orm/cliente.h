#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "session/company/orm/segredo.h"
#include "masterdata/customers/orm/pessoa.h"
#include "persistence/lista/recordlist.h"

namespace orvane::masterdata {

// A condition with its bound values, for the loads by filter.
struct FiltroSql {
  std::string where;
  platform::db::Params params;
};

// Defaults of the transport documents issued for a customer.
class TClienteCTE : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TClienteCTE)
 public:
  std::int64_t cdcliente = 0;
  std::int32_t cdtpcobranca = 0;
  std::int32_t cdtpag = 0;
  std::int32_t cdcondpagto = 0;
  std::int64_t cdfornecedor = 0;
  std::string nuapolice;
  double pricmsduplicata = 0;
  std::string nucontrato;
  std::string dsobservacaoremetente;
  std::string botraco;
};

// The taxes a customer withholds.
class TClienteRetencao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TClienteRetencao)
 public:
  std::int64_t cdcliente = 0;
  std::string boiss;
  std::string bopis;
  std::string bocofins;
  std::string bocsll;
};

class TItClienteEmail : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItClienteEmail)
 public:
  std::int32_t cditclienteemail = 0;
  std::int64_t cdcliente = 0;
  std::string email;
  std::string bonfe;
  std::string boboleto;
};

class TitclienteemailList : public persistence::TRecordList<TItClienteEmail> {
 public:
  // The NF-e addresses, in list order, separated by one carriage return.
  std::string ListaEmailNFE() const;
  // The bank-slip addresses separated by a carriage return (`boquebra`) or by ";".
  std::string ListaEmailBoleto(bool boquebra) const;
  // The customer's bank-slip addresses separated by ";".
  static std::string listaemailboletos(std::int64_t cdcliente);
};

class TItClienteCampanha : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItClienteCampanha)
 public:
  std::int32_t cditclientecampanha = 0;
  std::int64_t cdcliente = 0;
  std::int32_t cdproduto = 0;
  std::string cddigitado;
  core::Date dtinicio;
  core::Date dttermino;
  core::Currency vlunitario;
  double qtitem = 0;
};
using TitclientecampanhaList = persistence::TRecordList<TItClienteCampanha>;

class TClienteEntrega : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TClienteEntrega)
 public:
  std::int32_t cdclienteentrega = 0;
  std::int64_t cdcliente = 0;
  std::int32_t cduf = 0;
  std::int32_t cdmunicipio = 0;
  std::string nmcontato;
  std::string nufone;
  std::string nufax;
  std::string nucep;
  std::string dsendereco;
  std::string dsnumero;
  std::string dscomplemento;
  std::string nucxpostal;
  std::string nmbairro;
  std::string nucnpj;
  std::string nuinscest;
};
using TclienteentregaList = persistence::TRecordList<TClienteEntrega>;

class TItContCliente : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItContCliente)
 public:
  std::int32_t cditcontcliente = 0;
  std::int64_t cdcliente = 0;
  std::string nmitcontcliente;
  std::string email;
  std::string homepage;
  std::string nuramal;
  std::string nufone1;
  std::string nufone2;
  std::string nufax;
  std::string nmdepartamento;
  std::string nmsetor;
  std::string nmfuncao;
  core::Date dtnascimento;
  core::Date dtcontato;
  std::string dsfacebook;
  std::string dsinstagram;

  // Another row (other code) with the same name, main phone and e-mail.
  bool Igual(const TItContCliente& outro) const;
};
using TitcontclienteList = persistence::TRecordList<TItContCliente>;

class TClienteTpSaida : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TClienteTpSaida)
 public:
  std::int32_t cdclientetpsaida = 0;
  std::int64_t cdcliente = 0;
  std::int32_t cdtpsaida = 0;
  std::string dsobservacao;
};
using TclientetpsaidaList = persistence::TRecordList<TClienteTpSaida>;

class TClienteFilial : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TClienteFilial)
 public:
  std::int64_t cdclientefilial = 0;
  std::int64_t cdcliente = 0;
};

class TclientefilialList : public persistence::TRecordList<TClienteFilial> {
 public:
  // "," + code for every branch of the customer, in load order; empty without branches.
  static std::string Lista(std::int64_t cdcliente);
};

class TClienteCondpagto : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TClienteCondpagto)
 public:
  std::int32_t cdclientecondpagto = 0;
  std::int64_t cdcliente = 0;
  std::int32_t cdcondpagto = 0;
};

class TclientecondpagtoList : public persistence::TRecordList<TClienteCondpagto> {
 public:
  // True for an empty list (no restriction) or when some row has the code.
  bool ExisteCondpagto(std::int32_t cdcondpagto) const;
};

class TClienteRepresentante : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TClienteRepresentante)
 public:
  std::int32_t cdclienterepresentante = 0;
  std::int64_t cdcliente = 0;
  std::int32_t cdrepresentante = 0;
};

class TclienterepresentanteList : public persistence::TRecordList<TClienteRepresentante> {
 public:
  bool Existerepresentante(std::int32_t cdrepresentante) const;
};

class TClienteTppedido : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TClienteTppedido)
 public:
  std::int32_t cdclientetppedido = 0;
  std::int64_t cdcliente = 0;
  std::int64_t cdtppedido = 0;
};

class TclientetppedidoList : public persistence::TRecordList<TClienteTppedido> {
 public:
  bool Existetppedido(std::int64_t cdtppedido) const;
};

class TTpCliente : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpCliente)
 public:
  std::int32_t cdtpcliente = 0;
  std::string nmtpcliente;
  core::Currency vltpcliente;
  std::string bogerarmensalidade;
  double prvenda = 0;
  std::string bocampanha;
  std::string bofilial;
  std::string borisco;
  std::string bovlatacado;
  std::string boobservacaointerna;
  std::string boobservacaopedido;
};

class TtpclienteList : public persistence::TRecordList<TTpCliente> {
 public:
  int indice(std::int32_t cdtpcliente) const;
  // The codes joined by "," (no leading comma).
  std::string CodigoIn() const;
  bool ClienteEstaNaListaTpCliente(std::int32_t cdtpcliente) const { return indice(cdtpcliente) >= 0; }
};

class TStCliente : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TStCliente)
 public:
  std::int32_t cdstcliente = 0;
  std::string nmstcliente;
  std::string bonovo;
  std::string boalterar;
  std::string boexcluir;
  std::string bogerarinfo;
  std::string bogerarpedido;
  std::string bogerarsaida;
  std::string bogerarentrada;
  std::string bogerarcomissao;
  std::int32_t nucor = 0;
  std::string bogerarmensalidade;

  // Raises unless the status allows information and invoices.
  static void VerificarGerarNota(std::int32_t cdstcliente);
};

class TstclienteList : public persistence::TRecordList<TStCliente> {
 public:
  int indice(std::int32_t cdstcliente) const;
  // The code of the last status of that name; -1 when none.
  std::int32_t Codigo(const std::string& nome) const;
  std::string Nome(std::int32_t cdstcliente) const;
  std::int32_t nucor(std::int32_t cdstcliente) const;
};

// A partner (owner) of a customer that is a company.
class TItProprietario : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItProprietario)
 public:
  std::int32_t cditproprietario = 0;
  std::int64_t cdcliente = 0;
  std::string nmproprietario;
  std::string tppessoa;
  std::string nucpfcnpj;
  double prsociedade = 0;
  std::int32_t cdusuariol = 0;
  std::int32_t cdcomputadorl = 0;
  core::DateTime tsliberado;
};
using TitproprietarioList = persistence::TRecordList<TItProprietario>;

// The customer: one row of table cliente, with its companion records and
// detail lists (loaded by the code that needs them).
class TCliente : public TPessoa {
  ORVANE_RECORD(TCliente)
 public:
  std::int64_t cdcliente = 0;
  std::string nmcliente;
  std::int32_t cdstcliente = 0;
  std::int32_t cdtpcliente = 0;
  std::int32_t cdtpclientecompra = 0;
  std::int32_t cdtpclientemensalidade = 0;
  std::int32_t cdrmatividade = 0;
  std::int32_t cdtpregime = 0;
  std::int32_t cdindiedest = 0;
  std::string boprospeccao;
  std::int32_t cdrepresentante = 0;
  std::int32_t cdfuncionariovendedor = 0;
  std::int32_t cdcondpagto = 0;
  std::int32_t cdtpcobranca = 0;
  std::int32_t cdtpag = 0;
  std::int32_t cdlistapreco = 0;
  std::int32_t cdtppedido = 0;
  std::string bocondpagtoalterar;
  std::string botpcobrancaalterar;
  std::string botpagalterar;
  std::string bolistaprecoalterar;
  std::string botppedidoalterar;
  double prdescontomaximo = 0;
  double prdescontoacordo = 0;
  std::int32_t qtdias = 0;
  std::int32_t cdplconta = 0;
  std::string nuplconta;
  std::int32_t cdcntcusto = 0;
  std::string nucntcusto;
  std::string nucntcontabil;
  std::int32_t cdconta = 0;
  std::string nucntcorrente;
  std::int32_t cdcontrato = 0;
  core::Currency vlcontrato;
  double prcontrato = 0;
  std::int32_t cdproduto = 0;
  std::int32_t cdprodutomensalidade = 0;
  std::int32_t nudiamensalidade = 0;
  core::Date dtcadastrosocio;
  core::Date dtdesfiliacao;
  std::int64_t cdclienteoutro = 0;
  std::string nucep;
  std::string nucxpostal;
  std::string dsendcbrnc;
  std::string dsnumcbrnc;
  std::string dscomcbrnc;
  std::string nmbaicbrnc;
  std::string nucepcbrnc;
  std::string nucxpcbrnc;
  std::int32_t cdufcbrnc = 0;
  std::int32_t cdmunicipiocbrnc = 0;
  std::string nucnpjcbrnc;
  std::string nufone1cbrnc;
  std::string nufone2cbrnc;
  std::string nufone3cbrnc;
  std::string nufaxcbrnc;
  std::string nufone1;
  std::string nufone2;
  std::string nufone3;
  std::string nufone4;
  std::string nufone5;
  std::string nufax;
  std::string nucelular;
  std::string nuramal;
  std::string nuddg1;
  std::string nuddg2;
  std::string email;
  std::string homepage;
  std::string nuinscmunicipal;
  std::string nucae;
  std::string nucei;
  std::string numei;
  std::string nurntrc;
  std::string isuf;
  std::string nuidentid;
  std::string cdsexo;
  std::int32_t cdestcivil = 0;
  core::Date dtnascimento;
  std::string nmmae;
  std::string nmpai;
  std::string nmconjuge;
  std::string nmnaturalidade;
  core::Date dtfundacao;
  core::Date dtcadastro;
  core::Date dtconsultaspc;
  core::Currency vllimite;
  core::Date dtlimite;
  core::Currency vlfat6meses;
  std::string bopendentecobranca;
  std::string bongerarboletofaturamento;
  std::string bongerarcobranca;
  std::string bongerarnfse;
  std::string bodebitoautomatico;
  std::string bonfeenviarpdf;
  std::string bonenviarpdf;
  std::string boretencaoiss;
  std::string bonaceitaret;
  std::string dsobservacao;
  std::string dsobsfinanc;
  std::string dsobservacaofaturamento;
  std::string dsobservacaointerna;
  std::string dsobservacaopedido;
  std::string dsobservacaoapp;
  std::string nmusuarioatm;
  // Held protected: a plain value of an older row is read as it is and written
  // back protected.
  TSegredo dssenhaatm;
  std::string nucodigoatm;

  TclienteentregaList clienteentrega;
  TitclienteemailList itclienteemail;
  TitclientecampanhaList itclientecampanha;
  TitcontclienteList itcontcliente;
  TclientetpsaidaList clientetpsaida;
  TClienteCTE clientecte;
  TClienteRetencao clienteretencao;

  // The endorsement-service password in clear (empty when the stored value
  // cannot be read here), and its protected storage.
  std::string senhaAtm() const;
  void setSenhaAtm(std::string_view senha);
  // The pair every writer of `dssenhaatm` goes through (the installation's
  // secret protection): the stored form of a password, and the password of a
  // stored value (a plain value of an older row comes back as it is; one that
  // cannot be read here throws).
  static std::string ProtegerSenhaAtm(std::string_view senha);
  static std::string AbrirSenhaAtm(std::string_view armazenada);
  // What a row read back should hold: a plain value of an older version
  // protected, a protected (or unreadable) one as it is.
  static std::string SenhaAtmArmazenada(std::string_view armazenada);

  // `nucnpj` for "J", otherwise `nucpf`, as stored.
  std::string nucnpjcpf() const;
  std::string nucnpjcpfSemCaracter() const;
  // Empty for a customer abroad (state "EX").
  std::string cnpjcpf() const;
  // The description shown next to a customer code.
  std::string hint_rzsocial() const;
  // The condition that finds the same person in another company.
  FiltroSql SqlWhereDocumento() const;
  // The tax-regime class of the tax rules.
  std::int32_t obtertpregime() const;
  bool AtmAberbacaoPreenchido() const;

  // Checks that raise core::ValidationError with the person's text.
  void CheckTomadorNFSE() const;
  void ConsistirDadosparaBoleto() const;
  // May store country 1058 before the other rules.
  void ConsistirNFE();
  void Consistir_dados_nfe() const;
  bool ValidarNuinscestParaDocumentoEletronico() const;
  // Fills an empty person type from the documents and saves.
  void CorrigirTpPessoa();
};

class TclienteList : public persistence::TRecordList<TCliente> {
 public:
  int Indice(std::int64_t cdcliente) const;
  int Indice(std::int64_t cdempresa, std::int64_t cdcliente) const;
  bool ExisteNaLista(std::int64_t cdcliente) const { return Indice(cdcliente) >= 0; }
  bool codigoexiste(std::int64_t cdcliente) const { return Indice(cdcliente) >= 0; }
  TCliente* obtercliente(std::int64_t cdcliente);
  int indiceCNPJ(const std::string& nucnpj) const;

  // The entry's index, loading the customer into a new entry when missing;
  // -1 (and the list unchanged) when there is no such customer.
  int AdicionarSeNaoExistir(std::int64_t cdcliente);
  int AdicionarSeNaoExistir(std::int64_t cdempresa, std::int64_t cdcliente);
  int IndicedoCliente(std::int64_t cdcliente) { return AdicionarSeNaoExistir(cdcliente); }
  // Null when there is no such customer.
  TCliente* AdicionarSeNaoExistirCliente(std::int64_t cdcliente);
  int AdicionarSeNaoExistirCNPJ(const std::string& nucnpj);
  int AdicionarSeNaoExistirCPF(const std::string& nucpf);
  int adicionarsenaoexistirzsocial(const std::string& rzsocial);

  std::string nmcliente(std::int64_t cdcliente) const;
  std::string nomedocodigo(std::int64_t cdcliente);
  std::string nomedocodigo(std::int64_t cdempresa, std::int64_t cdcliente);
  bool clientesemuf(std::int64_t cdcliente);
  std::int64_t CodigodoString(const std::string& valor, const std::string& coluna) const;

 private:
  int adicionarPor(const char* coluna, const std::string& valor, std::string TCliente::*membro);
};

// The customer records of this file, for the registered-records check.
void registerClienteRecords();

}  // namespace orvane::masterdata
