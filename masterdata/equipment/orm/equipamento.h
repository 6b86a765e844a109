#pragma once
#include "core/currency.h"
#include "core/datetime.h"
#include "platform/db/connection.h"
#include <cstdint>
#include <functional>
#include <string>

#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::masterdata {

class TMarca : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TMarca)
 public:
  std::int32_t cdmarca = 0;
  std::string nmmarca;
};

class TModelo : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TModelo)
 public:
  std::int32_t cdmodelo = 0;
  std::string nmmodelo;
};

class Ttpequipamento : public persistence::TRegistroOrvane {
  ORVANE_RECORD(Ttpequipamento)
 public:
  std::int32_t cdtpequipamento = 0;
  std::int32_t cdequipamento = 0;
  std::int32_t cdcomputador = 0;
  std::int32_t cdfuncionario = 0;
  std::int32_t cdstordproducao = 0;
  std::int32_t cdlistaservico = 0;
  std::int32_t cdnbs = 0;
  std::string nmtpequipamento;
  core::Currency vlpreparacao;
  core::Currency vloperacao;
  core::Currency vldiagnostico;
  core::Currency vllocacao;
  double qtitem = 0;
  std::string boautorizada;
  std::string bonuserie;
  std::string bonupatrimonio;
  std::string bonupatrimonioo;
  std::string bonuchassi;
  std::string bonuchassio;
  std::string bonuplaca;
  std::string bocor;
  std::string bonuano;
  std::string bonuserieduplicado;
  std::string bonuserieo;
  std::string bomodelo;
  std::string bomarca;
  std::string boproduto;
  std::string botpvoltagem;
  std::string bovlequipamento;
  std::string bopertenceempresa;
  std::string bovlhora;
  std::string boqtitem;
  std::string bocliente;
  std::string bojustificativastatus;
  std::string bomarcaobrigatorio;
  std::string bomodeloobrigatorio;
  std::string bobaixaestoque;
  std::string boapontamento;
  std::string bobaixaestoqueautomatico;
  std::string botemperatura;
  std::string bovibracao;
  std::string boapontamentoturma;
  std::string bopesagem;
  std::string bocomprimento;
  std::string boreaproveitar;
  std::string boapontamentotempo;
  std::string boequipamentoanterior;
  std::string boqtmistura;
  std::string bopsmistura;
  std::string boreferenciaformulacao;
  std::string bofaixa;
  std::string boqtproducao;
  std::string boqtproducaopreenchida;
  std::string boqtrefugo;
  std::string boquociente;
  std::string bodsobservacao;
  std::string bomanualdataunica;
  std::string boapontamentorosca;
  std::string boapontamentotpestado;
  std::string boapontamentoestanqueidade;
  std::string boqtpeca;
  std::string botpequipamento2;
  std::string bocntcusto;
  std::string bonuinventario;
  std::string bonuportariainmetro;
  std::string boautorizadafornecedor;
  std::string boautorizadanf;
  std::string boautorizadavlcompra;
  std::string boautorizadadtcompra;
  std::string boautorizadacertificadogarantia;
  std::string boautorizadarevendedor;
  std::string boautorizadadtfabricacao;
  std::string boautorizadacdfabricacao;
  std::string bokmhorimetro;
  std::string boapontamentocilindro;
  std::string boativar;
  std::string boqtitemautomatico;

  // The type shows measurement data.
  bool get_visualizar_dados() const;
};

class TStEquipamento : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TStEquipamento)
 public:
  std::int32_t cdstequipamento = 0;
  std::string nmstequipamento;
  std::int32_t nucor = 0;
  std::string bonovo;
  std::string boalterar;
  std::string boexcluir;
  std::string bogerarinfo;
};

// Anything the company rents out or services: its own units (`qtitem`, of
// which `qtsaldo` are available for rental) or a customer's machine.
class TEquipamento : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TEquipamento)
 public:
  std::int32_t cdequipamento = 0;
  std::string nmequipamento;
  std::int32_t cdtpequipamento = 0;
  std::int32_t cdtpequipamento2 = 0;
  std::int32_t cdmodelo = 0;
  std::string dsmodelo;
  std::int32_t cdmarca = 0;
  std::int32_t cdcor = 0;
  std::int32_t cdtpvoltagem = 0;
  std::int32_t cdstequipamento = 0;
  std::string dsjustificativastatus;
  std::string bopertenceempresa;
  std::int64_t cdcliente = 0;
  std::string boclienteproprietarioaviso;
  std::string nuidentcliente;
  std::int64_t cdfornecedor = 0;
  std::int32_t cdproduto = 0;       // the product an equipment invoice bills
  std::int32_t cdcontrato = 0;
  std::int32_t cdsetor = 0;
  double idsetor = 0;
  std::int32_t nuposicao = 0;
  std::int32_t cdcntcusto = 0;
  std::string nucntcusto;
  std::int32_t qtitem = 0;
  std::int32_t qtsaldo = 0;
  core::Currency vlequipamento;
  core::Currency vlhora;
  std::string nuserie;
  std::string nupatrimonio;
  std::string nuinventario;
  std::string nuplaca;
  std::string nuchassi;
  std::string nuportariainmetro;
  std::string nuano;
  std::string nufabricacao;
  std::string cdfabricacao;
  core::Date dtfabricacao;
  std::string nuhomologatorio;
  core::Date dthomologario;
  std::string nucertificadogarantia;
  std::string nmrevendedor;
  std::string nunf;
  core::Date dtcompra;
  core::Currency vlcompra;
  std::int32_t nudiapreventiva = 0;
  std::int32_t nuordseq = 0;
  std::string bomedidor;
  double qtkmrevisao = 0;
  double qthorimetrorevisao = 0;
  double qtkmgatilho = 0;
  double qthorimetrogatilho = 0;
  double qtvelocidade = 0;
  std::string boapontamentosimultaneo;
  core::Time hrtempoagenda;
  std::string imfoto;
  std::string dsobservacao;
  std::int32_t cdequipamentoantigo = 0;

  // Not columns: the type and the status.
  Ttpequipamento tpequipamento;
  TStEquipamento stequipamento;

  // Adds units to the balance, noting "Acrescentar Saldo qtsaldo := " + old +
  // " + " + quantity on a new line of the notes; with `boscript` the UPDATE is
  // only returned. Nothing (an empty text) when the equipment does not exist.
  // Run, the balance moves by a relative update in one transaction ("ok" is
  // returned).
  static std::string AcrescentarSaldo(std::int32_t cdequipamento, std::int32_t quantidade, bool boscript = false);
  // The same in the caller's transaction; false when the equipment does not
  // exist.
  static bool AcrescentarSaldo(platform::db::Transaction& tr, std::int32_t cdequipamento, std::int32_t quantidade);
  // How a line joins the stored notes (`dsobservacao`): a new line of plain
  // text unless another join is installed (the equipment model installs the
  // rich-text one, the notes the equipment form writes being RTF).
  using JuntarNotaFn = std::function<std::string(const std::string& notas, const std::string& linha)>;
  static JuntarNotaFn& juntarNota();
};

// New rows with the next code of the table's generator, inserted at once, and
// the copy of another company's rows into the session's company.
class TModelMarca {
 public:
  static std::int32_t Adicionar(const std::string& anome);
  static void ImportarOutroCNPJ(std::int64_t acdempresa);
};
class TModelmodelo {
 public:
  static std::int32_t Adicionar(const std::string& anome);
  static void ImportarOutroCNPJ(std::int64_t acdempresa);
};
class TModelTpEquipamento {
 public:
  static std::int32_t Adicionar(const std::string& anome);
};

class TmarcaList : public persistence::TRecordList<TMarca> {
 public:
  int indice(std::int32_t codigo) const;
  int AdicionarSeNaoExistir(std::int32_t codigo);
  // The first (codigodonome) or last (Codigo) entry of exactly that name; -1 when none.
  std::int32_t codigodonome(const std::string& nome) const;
  std::int32_t Codigo(const std::string& nome) const;
  std::string Nome(std::int32_t codigo) const;
  // The code of that name: from the list, else from the table, else a new row.
  std::int32_t AdicionarBancoSeNaoExistir(const std::string& nome);
  // 0 for a blank name; the entry whose name equals the upper-cased name, else a new row.
  std::int32_t InserirSeNaoExistirRetornaCodigo(const std::string& nome);
};

class TmodeloList : public persistence::TRecordList<TModelo> {
 public:
  int indice(std::int32_t codigo) const;
  int AdicionarSeNaoExistir(std::int32_t codigo);
  std::int32_t codigodonome(const std::string& nome) const;
  std::int32_t Codigo(const std::string& nome) const;
  std::string Nome(std::int32_t codigo) const;
  std::int32_t AdicionarBancoSeNaoExistir(const std::string& nome);
  std::int32_t InserirSeNaoExistirRetornaCodigo(const std::string& nome);
};

class TtpequipamentoList : public persistence::TRecordList<Ttpequipamento> {
 public:
  int Indice(std::int32_t codigo) const;
  int IndiceNew(std::int32_t codigo);
  std::int32_t codigodonome(const std::string& nome) const;
  std::int32_t AdicionarBancoSeNaoExistir(const std::string& nome);
  core::Currency vlpreparacao(std::int32_t codigo);
  core::Currency vloperacao(std::int32_t codigo);
};

class TequipamentoList : public persistence::TRecordList<TEquipamento> {
 public:
  int Indice(std::int32_t codigo) const;
  int IndiceNew(std::int32_t codigo);
  // The first entry with exactly that plate (serial number); 0 when none.
  std::int32_t codigodaplaca(const std::string& nuplaca) const;
  std::int32_t codigodoNuSerie(const std::string& nuserie) const;
};

void registerEquipamentoRecords();

}  // namespace orvane::masterdata
