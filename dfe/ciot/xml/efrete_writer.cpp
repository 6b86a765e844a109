/*
 * Builds the eFrete request for the operation chosen in the CIOT data, as XML elements in the
 * writer's Gerador. GerarXml clears the generator and hands over to Escritor, whose gerar picks
 * the operation, opens the outer and request elements, writes the header and then calls the
 * routine for the body. Elements take their namespace prefix from Gerador.Prefixo, a state shared
 * by all the routines, so the order of the prefix changes matters as much as the order of the
 * fields. Broken length or presence rules are collected as alerts, and GerarXml returns true when
 * there are none.
 */
#include "dfe/ciot/xml/efrete_writer.h"

#include <string>

namespace orvane::dfe::ciot {

namespace {

using K = TZAZiTipoCampo;
using E = platform::dfe::XmlElement;
// Passed as the maximum where a field has no length rule of its own.
constexpr int kSem = 100000;  // no upper limit
// The operator's payment kinds go up to "TransferenciaBancaria" (21 characters); a
// limit of 20 would flag the default kind of every request.
constexpr int kTipoPagamentoMax = 21;

// Holds references only and lives for one GerarXml call. The constructor dereferences w.CIOT, so
// the contract data must be set before one is made.
class Escritor {
 public:
  Escritor(TCIOTW_eFrete& w) : w_(w), g_(w.Gerador), c_(*w.CIOT) {}

  void gerar();

 private:
  // The prefix stays in force for every element written afterwards, until the next change. A
  // routine that switches it must either put it back or be followed by code that sets its own.
  void p(const char* prefixo) { g_.Prefixo = prefixo; }
  E grupo(E pai, const char* nome) { return g_.wGrupo(pai, nome); }
  // The short writers below share one pattern: req marks a field that must be present, min and max
  // bound its length, and the value goes through Val to the generator, which applies the rules.
  // The defaults 0 and kSem mean no length limit.
  E t(E pai, const char* nome, std::string_view v, bool req, int min = 0, int max = kSem) {
    return g_.wCampo(pai, K::tcStr, nome, min, max, req, Val(v));
  }
  E i(E pai, const char* nome, long long v, bool req, int min = 0, int max = kSem) {
    return g_.wCampo(pai, K::tcInt, nome, min, max, req, Val(static_cast<std::int64_t>(v)));
  }
  E d(E pai, K kind, const char* nome, double v, bool req) { return g_.wCampo(pai, kind, nome, 0, kSem, req, Val(v)); }
  E dt(E pai, const char* nome, DateTime v, bool req, int min = 0, int max = kSem) {
    return g_.wCampo(pai, K::tcDat, nome, min, max, req, Val(v));
  }
  // Flags are written as required, so false is sent explicitly instead of being left out.
  E b(E pai, const char* nome, bool v) { return g_.wCampo(pai, K::tcBool, nome, 0, kSem, true, Val(v ? 1 : 0)); }

  // Outer element and request element; returns the request element.
  E moldura(const char* externoPrefixo, const char* externo, const char* pedidoPrefixo, const char* pedido) {
    p(externoPrefixo);
    E raiz = grupo({}, externo);
    p(pedidoPrefixo);
    return grupo(raiz, pedido);
  }
  // Writes the three header fields under their own prefix and then restores the caller's. For
  // opLogout, moldura leaves "obj:", the header goes out under "obj1:", and "obj:" is back
  // afterwards. The version written is also kept in the writer's Fversao, so the request and the
  // writer agree on it.
  void cabecalho(E pai, const char* prefixo, int versao) {
    std::string antes = g_.Prefixo;
    p(prefixo);
    t(pai, "Token", c_.Integradora.Token, false);
    t(pai, "Integrador", c_.Integradora.Integrador, false);
    i(pai, "Versao", versao, true);
    w_.Fversao = versao;
    g_.Prefixo = antes;
  }

  // Callers test this before opening a Telefones group, which would otherwise stay empty: the
  // loops that fill it skip a phone whose number is not above 0.
  static bool temTelefone(const TTelefones& t) {
    return t.Celular.Numero > 0 || t.Fixo.Numero > 0 || t.Fax.Numero > 0;
  }
  void enderecoCadastro(E pai, const TEndereco& e);
  void telefonesCadastro(E pai, const TTelefones& t);

  void login(E r);
  void proprietario(E r);
  void veiculo(E r);
  void motorista(E r);
  void retificar(E r);
  void desembarque(E r, const TNotaFiscalCollection& notas);
  void adicionar(E r);
  void viagensOperacao(E r, TpTipoViagem tipo);
  void valores(E pai, const TValoresOT& v, bool outrosObrigatorios);
  void pagamentosOperacao(E r);
  void pessoa(E r, const char* nome, const TPessoa& pe, int cpfMin, int cpfMax, int cepMin, int cepMax, int munMin,
              bool contratante);
  // Says which request a trip or payment list is written for. viagens and pagamentos use the
  // prefix "enc:" for Encerramento and "adic:" for the others; the variants also decide which
  // fields are written and when bank data goes along.
  enum class Variante { Viagem, Pagamento, Encerramento };
  void viagens(E r, const TViagemCollection& vs, Variante var);
  void pagamentos(E r, const TPagamentoCollection& ps, Variante var);
  void banco(E pai, const TInformacoesBancarias& ib, bool tipoContaObrigatorio);

  TCIOTW_eFrete& w_;
  TGerador& g_;
  TCIOT& c_;
};

// Each case follows the same order: moldura, the header with the request's own version, then the
// fields. The versions belong to the single request, not to the service as a whole, so changing
// one case does not affect another.
void Escritor::gerar() {
  const int amb = w_.Ambiente;
  E r;
  switch (c_.Integradora.Operacao) {
    case TpOperacao::opLogin:
      r = moldura("log:", "Login", "obj:", "LoginRequest");
      login(r);
      break;
    case TpOperacao::opLogout:
      r = moldura("log:", "Logout", "obj:", "LogoutRequest");
      cabecalho(r, "obj1:", 1);
      break;
    // The owner, vehicle and driver requests have the same element names, Gravar and
    // GravarRequest. They are told apart by the outer prefix, prop:, veic: or mot:, and each has
    // its own version: 4, 1 and 2.
    case TpOperacao::opGravarProprietario:
      r = moldura("prop:", "Gravar", "obj:", "GravarRequest");
      cabecalho(r, "obj1:", 4);
      proprietario(r);
      break;
    case TpOperacao::opGravarVeiculo:
      r = moldura("veic:", "Gravar", "obj:", "GravarRequest");
      cabecalho(r, "obj1:", 1);
      veiculo(r);
      break;
    case TpOperacao::opGravarMotorista:
      r = moldura("mot:", "Gravar", "obj:", "GravarRequest");
      cabecalho(r, "obj1:", 2);
      motorista(r);
      break;
    case TpOperacao::opAdicionar:
      r = moldura("pef:", "AdicionarOperacaoTransporte", "adic:", "AdicionarOperacaoTransporteRequest");
      adicionar(r);
      break;
    case TpOperacao::opAdicionarViagem: {
      r = moldura("pef:", "AdicionarViagem", "obj:", "AdicionarViagemRequest");
      // The version depends on the environment here: 4 when Ambiente is 1, otherwise 3.
      cabecalho(r, "obj1:", amb == 1 ? 4 : 3);
      const auto& a = c_.AdicionarViagem;
      t(r, "CodigoIdentificacaoOperacao", a.CodigoIdentificacaoOperacao, false);
      viagens(r, a.Viagens, Variante::Viagem);
      pagamentos(r, a.Pagamentos, Variante::Viagem);
      // The flag belongs to the request itself, so it needs "obj:" and not the prefix of the lists
      // before it.
      p("obj:");
      b(r, "NaoAdicionarParcialmente", a.NaoAdicionarParcialmente);
      break;
    }
    case TpOperacao::opAdicionarPagamento: {
      r = moldura("pef:", "AdicionarPagamento", "obj:", "AdicionarPagamentoRequest");
      cabecalho(r, "obj1:", 3);
      const auto& a = c_.AdicionarPagamento;
      t(r, "CodigoIdentificacaoOperacao", a.CodigoIdentificacaoOperacao, false);
      pagamentos(r, a.Pagamentos, Variante::Pagamento);
      break;
    }
    case TpOperacao::opObterCodigoIOT: {
      r = moldura("pef:", "ObterCodigoIdentificacaoOperacaoTransportePorIdOperacaoCliente", "obj:",
                  "ObterCodigoIdentificacaoOperacaoTransportePorIdOperacaoClienteRequest");
      cabecalho(r, "obj1:", 1);
      const auto& o = c_.ObterCodigoOperacaoTransporte;
      // Both limits are 14, the length of a CNPJ without punctuation, so "12.345.678/0001-95" with
      // its 18 characters does not fit.
      t(r, "MatrizCNPJ", o.MatrizCNPJ, false, 14, 14);
      t(r, "IdOperacaoCliente", o.IdOperacaoCliente, false, 0, 30);
      break;
    }
    case TpOperacao::opObterPdf: {
      r = moldura("pef:", "ObterOperacaoTransportePdf", "obj:", "ObterOperacaoTransportePdfRequest");
      cabecalho(r, "obj1:", 1);
      const auto& o = c_.ObterOperacaoTransportePDF;
      t(r, "CodigoIdentificacaoOperacao", o.CodigoIdentificacaoOperacao, false, 0, 30);
      t(r, "DocumentoViagem", o.DocumentoViagem, false, 0, 30);
      break;
    }
    case TpOperacao::opRetificar:
      r = moldura("pef:", "RetificarOperacaoTransporte", "obj:", "RetificarOperacaoTransporteRequest");
      cabecalho(r, "obj1:", 3);
      retificar(r);
      break;
    case TpOperacao::opCancelar: {
      r = moldura("pef:", "CancelarOperacaoTransporte", "obj:", "CancelarOperacaoTransporteRequest");
      cabecalho(r, "obj1:", 1);
      const auto& o = c_.CancelarOperacao;
      t(r, "CodigoIdentificacaoOperacao", o.CodigoIdentificacaoOperacao, false);
      t(r, "Motivo", o.Motivo, false);
      break;
    }
    case TpOperacao::opCancelarPagamento: {
      r = moldura("pef:", "CancelarPagamento", "obj:", "CancelarPagamentoRequest");
      cabecalho(r, "obj1:", 2);
      const auto& o = c_.CancelarPagamento;
      t(r, "CodigoIdentificacaoOperacao", o.CodigoIdentificacaoOperacao, false);
      t(r, "IdPagamentoCliente", o.IdPagamentoCliente, false);
      t(r, "Motivo", o.Motivo, false);
      break;
    }
    case TpOperacao::opEncerrar: {
      r = moldura("pef:", "EncerrarOperacaoTransporte", "obj:", "EncerrarOperacaoTransporteRequest");
      cabecalho(r, "obj1:", 2);
      const auto& o = c_.EncerrarOperacao;
      t(r, "CodigoIdentificacaoOperacao", o.CodigoIdentificacaoOperacao, true);
      d(r, K::tcDe2, "PesoCarga", o.PesoCarga, false);
      // At closing, both lists are optional: with no entries the routines return before writing
      // anything. With entries they leave the prefix at "obj:".
      viagens(r, o.Viagens, Variante::Encerramento);
      pagamentos(r, o.Pagamentos, Variante::Encerramento);
      const auto& im = o.Impostos;
      p("obj:");
      // The group is written when at least one tax is above 0, and then carries all five amounts.
      // With IRRF at 10 and the rest at 0, the four zeros are sent as well; with all at 0 the
      // group is left out.
      if (im.IRRF > 0 || im.SestSenat > 0 || im.INSS > 0 || im.ISSQN > 0 || im.OutrosImpostos > 0) {
        E g = grupo(r, "Impostos");
        d(g, K::tcDe2, "IRRF", im.IRRF, true);
        d(g, K::tcDe2, "SestSenat", im.SestSenat, true);
        d(g, K::tcDe2, "INSS", im.INSS, true);
        d(g, K::tcDe2, "ISSQN", im.ISSQN, true);
        d(g, K::tcDe2, "OutrosImpostos", im.OutrosImpostos, true);
        t(g, "DescricaoOutrosImpostos", im.DescricaoOutrosImpostos, false);
      }
      i(r, "QuantidadeSaques", o.QuantidadeSaques, false);
      i(r, "QuantidadeTransferencias", o.QuantidadeTransferencias, false);
      break;
    }
    case TpOperacao::opConsultarTipoCarga:
      r = moldura("pef:", "ConsultarTipoCarga", "obj:", "ConsultarTipoCargaRequest");
      cabecalho(r, "obj1:", 1);
      break;
    case TpOperacao::opAlterarDataLiberacaoPagamento: {
      // The request element is not named after the operation here: it is EditarPagamentoRequest
      // inside AlterarDataLiberacaoPagamento.
      r = moldura("pef:", "AlterarDataLiberacaoPagamento", "obj:", "EditarPagamentoRequest");
      cabecalho(r, "obj1:", 1);
      const auto& o = c_.AlterarDataLiberacaoPagamento;
      t(r, "CodigoIdentificacaoOperacao", o.CodigoIdentificacaoOperacao, false);
      t(r, "IdPagamentoCliente", o.IdPagamentoCliente, false);
      dt(r, "DataLiberacao", o.DataDeLiberacao, false);
      t(r, "Motivo", o.Motivo, false);
      break;
    }
    case TpOperacao::opRegistrarQtdeMercadoriaDesembarque: {
      r = moldura("pef:", "RegistrarQuantidadeDaMercadoriaNoDesembarque", "obj:",
                  "RegistrarQuantidadeDaMercadoriaNoDesembarqueRequest");
      cabecalho(r, "obj1:", 1);
      const auto& o = c_.RegistrarQuantidadeDaMercadoriaNoDesembarque;
      t(r, "CodigoIdentificacaoOperacao", o.CodigoIdentificacaoOperacao, false);
      desembarque(r, o.NotasFiscais);
      break;
    }
    case TpOperacao::opRegistrarPagamentoQuitacao: {
      r = moldura("pef:", "RegistrarPagamentoQuitacao", "obj:", "RegistrarPagamentoQuitacaoRequest");
      cabecalho(r, "obj1:", 1);
      const auto& o = c_.RegistrarPagamentoQuitacao;
      // Unlike most requests here, the operation code is required, and so is TokenCompra, which
      // has a limit of 6 characters.
      t(r, "CodigoIdentificacaoOperacao", o.CodigoIdentificacaoOperacao, true, 0, 30);
      t(r, "TokenCompra", o.TokenCompra, true, 0, 6);
      desembarque(r, o.NotasFiscais);
      break;
    }
    default:
      break;  // no eFrete request for this operation
  }
}

// Login identifies itself by user and password, so it does not use cabecalho: no Token is written,
// and the fields stay under the "obj:" prefix left by moldura.
void Escritor::login(E r) {
  const auto& it = c_.Integradora;
  t(r, "Integrador", it.Integrador, false);
  i(r, "Versao", 1, true);
  t(r, "Usuario", it.Usuario, false);
  t(r, "Senha", it.Senha, false);
}

// Used by the owner and driver records. The group element is under "obj:" and its fields under
// "obj1:", and "obj:" is restored at the end because the caller goes on with its own fields.
// Callers check that CodigoMunicipio is above 0 first, since it is required here with exactly 7
// digits.
void Escritor::enderecoCadastro(E pai, const TEndereco& e) {
  p("obj:");
  E g = grupo(pai, "Endereco");
  p("obj1:");
  t(g, "Bairro", e.Bairro, false);
  t(g, "Rua", e.Rua, false);
  t(g, "Numero", e.Numero, false);
  t(g, "Complemento", e.Complemento, false);
  t(g, "CEP", e.CEP, false, 8, 8);
  i(g, "CodigoMunicipio", e.CodigoMunicipio, true, 7, 7);
  p("obj:");
}

// Phones without a number are skipped one by one, so a record with just a mobile gets Telefones
// with a single Celular. The caller has checked with temTelefone that at least one will be
// written. The prefix is "obj:" on return.
void Escritor::telefonesCadastro(E pai, const TTelefones& tel) {
  p("obj:");
  E g = grupo(pai, "Telefones");
  p("obj1:");
  const std::pair<const char*, const TTelefone*> fones[] = {
      {"Celular", &tel.Celular}, {"Fixo", &tel.Fixo}, {"Fax", &tel.Fax}};
  for (const auto& [nome, f] : fones) {
    if (f->Numero <= 0) continue;
    E s = grupo(g, nome);
    i(s, "DDD", f->DDD, true, 1, 2);
    i(s, "Numero", f->Numero, true, 8, 9);
  }
  p("obj:");
}

void Escritor::proprietario(E r) {
  const auto& o = c_.GravarProprietario;
  p("obj:");
  t(r, "CNPJ", o.CNPJ, true);
  t(r, "TipoPessoa", TpTipoPessoaToStr(o.TipoPessoa), true);
  t(r, "RazaoSocial", o.RazaoSocial, false);
  t(r, "RNTRC", o.RNTRC, true);
  if (o.Endereco.CodigoMunicipio > 0) enderecoCadastro(r, o.Endereco);
  if (temTelefone(o.Telefones)) telefonesCadastro(r, o.Telefones);
}

void Escritor::veiculo(E r) {
  const auto& v = c_.GravarVeiculo;
  // The vehicle is recognised by its Renavam. Without one the Veiculo group is left out and the
  // request carries only its header.
  if (v.Renavam.empty()) return;
  p("obj:");
  E g = grupo(r, "Veiculo");
  t(g, "Placa", v.Placa, false);
  t(g, "Renavam", v.Renavam, true);
  t(g, "Chassi", v.Chassi, false);
  t(g, "RNTRC", v.RNTRC, true);
  i(g, "NumeroDeEixos", v.NumeroDeEixos, true);
  i(g, "CodigoMunicipio", v.CodigoMunicipio, true);
  t(g, "Marca", v.Marca, false);
  t(g, "Modelo", v.Modelo, false);
  i(g, "AnoFabricacao", v.AnoFabricacao, true);
  i(g, "AnoModelo", v.AnoModelo, true);
  t(g, "Cor", v.Cor, false);
  i(g, "Tara", v.Tara, true);
  i(g, "CapacidadeKg", v.CapacidadeKg, true);
  i(g, "CapacidadeM3", v.CapacidadeM3, true);
  t(g, "TipoRodado", TpTipoRodadoToStr(v.TipoRodado), true, 1, 20);
  t(g, "TipoCarroceria", TpTipoCarroceriaToStr(v.TipoCarroceria), true, 1, 20);
}

void Escritor::motorista(E r) {
  const auto& m = c_.GravarMotorista;
  p("obj:");
  t(r, "CPF", m.CPF, true);
  t(r, "Nome", m.Nome, false);
  t(r, "CNH", m.CNH, true);
  dt(r, "DataNascimento", m.DataNascimento, true);
  t(r, "NomeDeSolteiraDaMae", m.NomeDeSolteiraDaMae, false);
  if (m.Endereco.CodigoMunicipio > 0) enderecoCadastro(r, m.Endereco);
  if (temTelefone(m.Telefones)) telefonesCadastro(r, m.Telefones);
}

void Escritor::retificar(E r) {
  const auto& o = c_.RetificarOperacao;
  p("obj:");
  t(r, "CodigoIdentificacaoOperacao", o.CodigoIdentificacaoOperacao, false);
  // The vehicles share one Veiculos group under "ret:", with a Veiculo for each plate; adicionar
  // instead repeats Veiculos for each vehicle. The prefix goes back to "obj:" inside this block,
  // as the totals that follow belong to the request.
  if (o.Veiculos.Count() > 0) {
    p("ret:");
    E g = grupo(r, "Veiculos");
    for (const auto& v : o.Veiculos) {
      E s = grupo(g, "Veiculo");
      t(s, "Placa", v.Placa(), true, 0, 7);
    }
    p("obj:");
  }
  i(r, "QuantidadeSaques", o.QuantidadeSaques, true);
  i(r, "QuantidadeTransferencias", o.QuantidadeTransferencias, true);
}

// Shared by the unloading and the settlement requests. The notes and their fields are under
// "reg:", and the group is left out when there are none. The prefix is put back to "obj:" in both
// cases.
void Escritor::desembarque(E r, const TNotaFiscalCollection& notas) {
  if (notas.Count() > 0) {
    p("reg:");
    E g = grupo(r, "NotasFiscais");
    for (const auto& n : notas) {
      E s = grupo(g, "NotaFiscal");
      t(s, "Numero", n.Numero, false);
      t(s, "Serie", n.Serie, false);
      d(s, K::tcDe5, "QuantidadeDaMercadoriaNoDesembarque", n.QuantidadeDaMercadoriaNoDesembarque, true);
    }
  }
  p("obj:");
}

// ---- transport operation ----

void Escritor::adicionar(E r) {
  const auto& a = c_.AdicionarOperacao;
  const TpTipoViagem tv = a.TipoViagem;
  const bool tac = tv == TpTipoViagem::TAC_Agregado;
  const bool frota = tv == TpTipoViagem::Frota;
  p("obj:");
  // This request's header is under "obj:", not "obj1:" as in the others. cabecalho restores the
  // prefix it finds, so "obj:" is set before the call and "obj1:" after it for the two kind
  // fields.
  cabecalho(r, "obj:", 8);
  p("obj1:");
  t(r, "TipoViagem", TpTipoViagemToStr(tv), true);
  t(r, "TipoPagamento", TpTipoPagamentoToStr(a.TipoPagamento), true, 1, kTipoPagamentoMax);
  p("adic:");
  t(r, "MatrizCNPJ", a.MatrizCNPJ, true, 14, 14);
  t(r, "FilialCNPJ", a.FilialCNPJ, false, 14, 14);
  t(r, "IdOperacaoCliente", a.IdOperacaoCliente, false);
  // Dates are held to exactly 10 characters, the length of a day such as 2024-03-15 without a
  // time.
  if (!tac) dt(r, "DataInicioViagem", a.DataInicioViagem, true, 10, 10);
  dt(r, "DataFimViagem", a.DataFimViagem, true, 10, 10);
  if (!tac) {
    i(r, "CodigoNCMNaturezaCarga", a.CodigoNCMNaturezaCarga, true, 1, 4);
    d(r, K::tcDe5, "PesoCarga", a.PesoCarga, true);
  }
  // Fracionado has the cargo code and weight but no packaging, so it is excluded here in addition
  // to TAC_Agregado.
  if (!tac && tv != TpTipoViagem::Fracionado) t(r, "TipoEmbalagem", TpTipoEmbalagemToStr(a.TipoEmbalagem), true);
  if (tv == TpTipoViagem::Padrao || tv == TpTipoViagem::Fracionado) viagensOperacao(r, tv);
  // Unlike the closing request, the tax group is written even when all amounts are zero, with the
  // first four required. The group element is under "obj1:" and its fields under "obj2:".
  if (!frota) {
    const auto& im = a.Impostos;
    p("obj1:");
    E g = grupo(r, "Impostos");
    p("obj2:");
    d(g, K::tcDe2, "IRRF", im.IRRF, true);
    d(g, K::tcDe2, "SestSenat", im.SestSenat, true);
    d(g, K::tcDe2, "INSS", im.INSS, true);
    d(g, K::tcDe2, "ISSQN", im.ISSQN, true);
    d(g, K::tcDe2, "OutrosImpostos", im.OutrosImpostos, false);
    t(g, "DescricaoOutrosImpostos", im.DescricaoOutrosImpostos, false);
  }
  pagamentosOperacao(r);
  // The trips, taxes and payments each leave a different prefix behind, so it is set again before
  // Contratado whichever of them ran.
  p("adic:");
  if (!a.Contratado.CpfOuCnpj.empty()) {
    E g = grupo(r, "Contratado");
    t(g, "CpfOuCnpj", a.Contratado.CpfOuCnpj, true);
    t(g, "RNTRC", a.Contratado.RNTRC, true);
  }
  if (!a.Motorista.CpfOuCnpj.empty()) {
    p("adic:");
    E g = grupo(r, "Motorista");
    t(g, "CpfOuCnpj", a.Motorista.CpfOuCnpj, true, 0, 11);
    t(g, "CNH", a.Motorista.CNH, true, 0, 11);
    // The mobile's group is under "obj1:" and its two fields under "obj:". The prefix is not
    // restored here, because pessoa sets its own before it writes.
    if (a.Motorista.Celular.Numero != 0) {
      p("obj1:");
      E c = grupo(g, "Celular");
      p("obj:");
      i(c, "DDD", a.Motorista.Celular.DDD, true, 1, 2);
      i(c, "Numero", a.Motorista.Celular.Numero, true, 8, 9);
    }
  }
  // The limits differ by party. The recipient needs a document of 11 to 14 characters, which
  // covers a CPF and a CNPJ, and a CEP of exactly 8. The contractor has the same document rule but
  // a CEP of up to 9, enough for "12345-678". For the remaining parties the document has no length
  // rule.
  if (!frota) pessoa(r, "Destinatario", a.Destinatario, 11, 14, 8, 8, 7, false);
  pessoa(r, "Contratante", a.Contratante, 11, 14, 0, 9, 7, true);
  if (!frota) {
    pessoa(r, "Subcontratante", a.Subcontratante, 0, kSem, 0, 9, 0, false);
    pessoa(r, "Consignatario", a.Consignatario, 0, kSem, 0, 9, 0, false);
    pessoa(r, "TomadorServico", a.TomadorServico, 0, kSem, 0, 9, 0, false);
  }
  pessoa(r, "Remetente", a.Remetente, 0, kSem, 0, 9, 0, false);
  pessoa(r, "ProprietarioCarga", a.ProprietarioCarga, 0, kSem, 0, 9, 0, false);
  // Each vehicle gets a Veiculos element of its own directly under the request, with the plate
  // inside under another prefix. The prefix is therefore set back at the start of each round.
  for (const auto& v : a.Veiculos) {
    p("adic:");
    E g = grupo(r, "Veiculos");
    p("adic1:");
    t(g, "Placa", v.Placa(), true, 0, 7);
  }
  p("adic:");
  t(r, "CodigoIdentificacaoOperacaoPrincipal", a.CodigoIdentificacaoOperacaoPrincipal, false);
  // Both observation lists have the same form, a group of "string" elements, so one loop writes
  // them. An empty list writes no group.
  const std::pair<const char*, const TMensagemCollection*> obs[] = {
      {"ObservacoesAoTransportador", &a.ObservacoesAoTransportador},
      {"ObservacoesAoCredenciado", &a.ObservacoesAoCredenciado}};
  for (const auto& [nome, lista] : obs) {
    if (lista->Count() == 0) continue;
    E g = grupo(r, nome);
    for (const auto& m : *lista) t(g, "string", m.Mensagem, true);
  }
  if (a.EntregaDocumentacao != TpEntregaDocumentacao::edNenhum)
    t(r, "EntregaDocumentacao", TpEntregaDocumentacaoToStr(a.EntregaDocumentacao), true);
  i(r, "QuantidadeSaques", a.QuantidadeSaques, true);
  i(r, "QuantidadeTransferencias", a.QuantidadeTransferencias, true);
  d(r, K::tcDe2, "ValorSaques", a.ValorSaques, true);
  d(r, K::tcDe2, "ValorTransferencias", a.ValorTransferencias, true);
  if (!tac) {
    t(r, "CodigoTipoCarga", TpTipoCargaToStr(a.CodigoTipoCarga), true);
    b(r, "AltoDesempenho", a.AltoDesempenho);
    if (a.ContratantesCargaFracionada.Count() > 0) {
      // The element holds just the documents of the contractors, as "string" items of up to 14
      // characters; the other data of each TPessoa is not sent.
      E g = grupo(r, "ContratantesCargaFracionada");
      for (const auto& pe : a.ContratantesCargaFracionada) t(g, "string", pe.CpfOuCnpj, true, 0, 14);
    }
    b(r, "ComposicaoVeicular", a.ComposicaoVeicular);
    b(r, "RetornoVazio", a.RetornoVazio);
  }
}

// Writes the group under whatever prefix is in force, "obj2:" from viagensOperacao and "obj:" from
// viagens. outrosObrigatorios makes the other credits and debits required, which viagens asks for
// and viagensOperacao does not. Callers skip the group when TotalOperacao is not above 0.
void Escritor::valores(E pai, const TValoresOT& v, bool outrosObrigatorios) {
  E g = grupo(pai, "Valores");
  d(g, K::tcDe2, "TotalOperacao", v.TotalOperacao, true);
  d(g, K::tcDe2, "TotalViagem", v.TotalViagem, true);
  d(g, K::tcDe2, "TotalDeAdiantamento", v.TotalDeAdiantamento, true);
  d(g, K::tcDe2, "TotalDeQuitacao", v.TotalDeQuitacao, true);
  d(g, K::tcDe2, "Combustivel", v.Combustivel, true);
  d(g, K::tcDe2, "Pedagio", v.Pedagio, true);
  d(g, K::tcDe2, "OutrosCreditos", v.OutrosCreditos, outrosObrigatorios);
  t(g, "JustificativaOutrosCreditos", v.JustificativaOutrosCreditos, false);
  d(g, K::tcDe2, "Seguro", v.Seguro, true);
  d(g, K::tcDe2, "OutrosDebitos", v.OutrosDebitos, outrosObrigatorios);
  t(g, "JustificativaOutrosDebitos", v.JustificativaOutrosDebitos, false);
}

// Each trip is a Viagens element directly under the request, with no list around it; viagens below
// uses a list instead. The prefix left at the end depends on whether the last trip had notes, so
// the caller must set its own afterwards.
void Escritor::viagensOperacao(E r, TpTipoViagem) {
  for (const auto& v : c_.AdicionarOperacao.Viagens) {
    p("adic:");
    E g = grupo(r, "Viagens");
    t(g, "DocumentoViagem", v.DocumentoViagem, true);
    i(g, "CodigoMunicipioOrigem", v.CodigoMunicipioOrigem, false, 0, 7);
    i(g, "CodigoMunicipioDestino", v.CodigoMunicipioDestino, false, 0, 7);
    t(g, "CepOrigem", v.CepOrigem, false);
    t(g, "CepDestino", v.CepDestino, false);
    i(g, "DistanciaPercorrida", v.DistanciaPercorrida, true, 0, 7);
    d(g, K::tcDe6, "LatitudeOrigem", v.LatitudeOrigem, false);
    d(g, K::tcDe6, "LongitudeOrigem", v.LongitudeOrigem, false);
    d(g, K::tcDe6, "LatitudeDestino", v.LatitudeDestino, false);
    d(g, K::tcDe6, "LongitudeDestino", v.LongitudeDestino, false);
    // The values and the payment kind are under "obj2:", while the trip's other fields are under
    // "adic:".
    p("obj2:");
    if (v.Valores.TotalOperacao > 0) valores(g, v.Valores, false);
    t(g, "TipoPagamento", TpTipoPagamentoToStr(v.TipoPagamento), true, 1, kTipoPagamentoMax);
    if (v.NotasFiscais.Count() > 0) {
      p("adic:");
      E ns = grupo(g, "NotasFiscais");
      for (const auto& n : v.NotasFiscais) {
        // The previous note ends with "obj2:" in force, from its freight difference, so the prefix
        // is set again for each note. The NotaFiscal element is under "adic:" and its fields are
        // under "adic1:".
        p("adic:");
        E nf = grupo(ns, "NotaFiscal");
        p("adic1:");
        t(nf, "Numero", n.Numero, true);
        t(nf, "Serie", n.Serie, true);
        t(nf, "CnpjEmissor", n.CnpjEmissor, false, 0, 14);
        dt(nf, "Data", n.Data, false);
        d(nf, K::tcDe2, "ValorTotal", n.ValorTotal, true);
        d(nf, K::tcDe4, "ValorDaMercadoriaPorUnidade", n.ValorDaMercadoriaPorUnidade, true);
        i(nf, "CodigoNCMNaturezaCarga", n.CodigoNCMNaturezaCarga, true, 1, 4);
        t(nf, "DescricaoDaMercadoria", n.DescricaoDaMercadoria, false);
        t(nf, "UnidadeDeMedidaDaMercadoria", TpUnidadeDeMedidaDaMercadoriaToStr(n.UnidadeDeMedidaDaMercadoria), true);
        t(nf, "TipoDeCalculo", TpViagemTipoDeCalculoToStr(n.TipoDeCalculo), true);
        d(nf, K::tcDe4, "ValorDoFretePorUnidadeDeMercadoria", n.ValorDoFretePorUnidadeDeMercadoria, false);
        d(nf, K::tcDe5, "QuantidadeDaMercadoriaNoEmbarque", n.QuantidadeDaMercadoriaNoEmbarque, true);
        // The loss tolerance and the freight difference are written for every note, even with zero
        // amounts; viagens writes the tolerance only when its value is above 0 and has no freight
        // difference.
        E tol = grupo(nf, "ToleranciaDePerdaDeMercadoria");
        t(tol, "Tipo", TpTipoProporcaoToStr(n.ToleranciaDePerdaDeMercadoria.Tipo), true);
        d(tol, K::tcDe2, "Valor", n.ToleranciaDePerdaDeMercadoria.Valor, true);
        E dif = grupo(nf, "DiferencaDeFrete");
        p("obj2:");
        const auto& df = n.DiferencaDeFrete;
        t(dif, "Tipo", TpDiferencaFreteToStr(df.Tipo), true);
        t(dif, "Base", TpDiferencaFreteBaseCalculoToStr(df.Base), true);
        // Tolerance, gain margin and loss margin have the same two fields, so one table drives all
        // three groups, in this order.
        const std::pair<const char*, const TDiferencaFreteMargem*> margens[] = {
            {"Tolerancia", &df.Tolerancia}, {"MargemGanho", &df.MargemGanho}, {"MargemPerda", &df.MargemPerda}};
        for (const auto& [nome, m] : margens) {
          E mg = grupo(dif, nome);
          t(mg, "Tipo", TpTipoProporcaoToStr(m->Tipo), true);
          d(mg, K::tcDe2, "Valor", m->Valor, true);
        }
      }
    }
  }
}

// Each payment is a Pagamentos element directly under the request. Its kind and category are under
// "obj2:" and the rest under "adic:", so the prefix switches there and back within one payment.
void Escritor::pagamentosOperacao(E r) {
  for (const auto& pg : c_.AdicionarOperacao.Pagamentos) {
    p("adic:");
    E g = grupo(r, "Pagamentos");
    t(g, "IdPagamentoCliente", pg.IdPagamentoCliente, true);
    dt(g, "DataDeLiberacao", pg.DataDeLiberacao, true);
    d(g, K::tcDe2, "Valor", pg.Valor, true);
    p("obj2:");
    t(g, "TipoPagamento", TpTipoPagamentoToStr(pg.TipoPagamento), true);
    t(g, "Categoria", TpTipoCategoriaPagamentoToStr(pg.Categoria), true);
    p("adic:");
    t(g, "Documento", pg.Documento, true);
    t(g, "IndicadorPagamento", pg.IndicadorPagamento, true);
    t(g, "CpfCnpjCreditado", pg.CpfCnpjCreditado, true);
    i(g, "NumeroParcela", pg.NumeroParcela, false);
    t(g, "CodigoPagamento", pg.CodigoPagamento, false);
    const auto& ib = pg.InformacoesBancarias;
    // Bank data goes out only for a bank transfer, and only when at least one of institution,
    // branch and account is filled. The account type is not part of the test, since an enum has a
    // value even when nobody chose one.
    if (pg.TipoPagamento == TpTipoPagamento::TransferenciaBancaria &&
        (!ib.InstituicaoBancaria.empty() || !ib.Agencia.empty() || !ib.Conta.empty())) {
      p("obj2:");
      banco(g, ib, false);
      p("adic:");
    }
    t(g, "InformacaoAdicional", pg.InformacaoAdicional, false);
    t(g, "TipoChavePix", pg.TipoChavePix, false);
    t(g, "ValorChavePix", pg.ValorChavePix, false, 0, 77);
    t(g, "IdentificadorPix", pg.IdentificadorPix, false, 0, 32);
    // The supply branch's CNPJ is written for the tcpFrota category alone. It is optional here,
    // while pagamentos requires it.
    if (pg.Categoria == TpTipoCategoriaPagamento::tcpFrota)
      t(g, "CnpjFilialAbastecimento", pg.CnpjFilialAbastecimento, false);
  }
}

// The group and its fields take the prefix the caller has set. tipoContaObrigatorio is false when
// the operation is added and true for trips and payments of an open one.
void Escritor::banco(E pai, const TInformacoesBancarias& ib, bool tipoContaObrigatorio) {
  E g = grupo(pai, "InformacoesBancarias");
  t(g, "InstituicaoBancaria", ib.InstituicaoBancaria, false);
  t(g, "Agencia", ib.Agencia, false);
  t(g, "Conta", ib.Conta, false);
  t(g, "TipoConta", TpTipoContaToStr(ib.TipoConta), tipoContaObrigatorio, 1, 15);
}

void Escritor::pessoa(E r, const char* nome, const TPessoa& pe, int cpfMin, int cpfMax, int cepMin, int cepMax,
                      int munMin, bool contratante) {
  // Leading blanks and control characters, codes below 33, are passed over for this test, so a
  // document of three spaces counts as empty and the party is left out. The cast to unsigned keeps
  // accented bytes, which may be negative as char, from being taken for blanks.
  std::string_view doc = pe.CpfOuCnpj;
  while (!doc.empty() && static_cast<unsigned char>(doc.front()) < 33) doc.remove_prefix(1);
  if (doc.empty()) return;
  p("obj1:");
  E g = grupo(r, nome);
  p("adic:");
  t(g, "NomeOuRazaoSocial", pe.NomeOuRazaoSocial, false);
  t(g, "CpfOuCnpj", pe.CpfOuCnpj, true, cpfMin, cpfMax);
  // The municipality code stands for the whole address: without one the street and CEP are not
  // sent either. The address fields are under "obj:", and "adic:" is restored for the party's own
  // fields that follow.
  if (pe.Endereco.CodigoMunicipio > 0) {
    E en = grupo(g, "Endereco");
    p("obj:");
    t(en, "Bairro", pe.Endereco.Bairro, false);
    t(en, "Rua", pe.Endereco.Rua, false);
    t(en, "Numero", pe.Endereco.Numero, false);
    t(en, "Complemento", pe.Endereco.Complemento, false);
    t(en, "CEP", pe.Endereco.CEP, false, cepMin, cepMax);
    i(en, "CodigoMunicipio", pe.Endereco.CodigoMunicipio, true, munMin, 7);
    p("adic:");
  }
  t(g, "EMail", pe.EMail, false);
  if (temTelefone(pe.Telefones)) {
    E tg = grupo(g, "Telefones");
    p("obj:");
    const std::pair<const char*, const TTelefone*> fones[] = {
        {"Celular", &pe.Telefones.Celular}, {"Fixo", &pe.Telefones.Fixo}, {"Fax", &pe.Telefones.Fax}};
    for (const auto& [fn, f] : fones) {
      if (f->Numero <= 0) continue;
      E s = grupo(tg, fn);
      // For the contractor the phone's area code and number are optional; for the other parties
      // they are required. The length rules are the same.
      i(s, "DDD", f->DDD, !contratante, 1, 2);
      i(s, "Numero", f->Numero, !contratante, 8, 9);
    }
    p("adic:");
  }
  b(g, "ResponsavelPeloPagamento", pe.ResponsavelPeloPagamento);
  if (contratante) {
    // RNTRC is sent for the contractor only and under "obj1:". That prefix stays in force on
    // return, which is harmless to the next pessoa call, as it sets the same one, but adicionar
    // must set "adic:" before its own fields.
    p("obj1:");
    t(g, "RNTRC", pe.RNTRC, false);
  }
}

// ---- trips and payments of an open operation ----

void Escritor::viagens(E r, const TViagemCollection& vs, Variante var) {
  const bool enc = var == Variante::Encerramento;
  if (enc && vs.Count() == 0) return;
  const char* pre = enc ? "enc:" : "adic:";
  p(pre);
  E lista = grupo(r, "Viagens");
  for (const auto& v : vs) {
    p(pre);
    E g = grupo(lista, "Viagem");
    t(g, "DocumentoViagem", v.DocumentoViagem, false);
    i(g, "CodigoMunicipioOrigem", v.CodigoMunicipioOrigem, true, 0, 7);
    i(g, "CodigoMunicipioDestino", v.CodigoMunicipioDestino, true, 0, 7);
    t(g, "CepOrigem", v.CepOrigem, false);
    t(g, "CepDestino", v.CepDestino, false);
    if (!enc) {
      d(g, K::tcDe6, "LatitudeOrigem", v.LatitudeOrigem, false);
      d(g, K::tcDe6, "LongitudeOrigem", v.LongitudeOrigem, false);
      d(g, K::tcDe6, "LatitudeDestino", v.LatitudeDestino, false);
      d(g, K::tcDe6, "LongitudeDestino", v.LongitudeDestino, false);
    }
    p("obj:");
    if (v.Valores.TotalOperacao > 0) valores(g, v.Valores, true);
    t(g, "TipoPagamento", TpTipoPagamentoToStr(v.TipoPagamento), true, 1, kTipoPagamentoMax);
    const auto& ib = v.InformacoesBancarias;
    bool temBanco = !ib.InstituicaoBancaria.empty() || !ib.Agencia.empty() || !ib.Conta.empty();
    // At closing, filled bank data is written for any payment kind; when adding a trip, only for a
    // bank transfer.
    if (temBanco && (enc || v.TipoPagamento == TpTipoPagamento::TransferenciaBancaria)) banco(g, ib, true);
    if (v.NotasFiscais.Count() > 0) {
      // The notes are laid out in two ways. At closing, one NotasFiscais group holds a NotaFiscal
      // for each note; when adding, each note is itself a NotasFiscais element directly under the
      // trip. Two notes thus give one group with two children, or two NotasFiscais side by side.
      E pai = g;
      if (enc) {
        p("enc:");
        pai = grupo(g, "NotasFiscais");
      }
      for (const auto& n : v.NotasFiscais) {
        p(pre);
        E nf = grupo(pai, enc ? "NotaFiscal" : "NotasFiscais");
        t(nf, "Numero", n.Numero, false);
        t(nf, "Serie", n.Serie, false);
        dt(nf, "Data", n.Data, true);
        d(nf, K::tcDe2, "ValorTotal", n.ValorTotal, true);
        d(nf, K::tcDe4, "ValorDaMercadoriaPorUnidade", n.ValorDaMercadoriaPorUnidade, true);
        i(nf, "CodigoNCMNaturezaCarga", n.CodigoNCMNaturezaCarga, true, 1, 4);
        t(nf, "DescricaoDaMercadoria", n.DescricaoDaMercadoria, false);
        // When adding, the unit and the calculation kind are under "obj:"; at closing they stay
        // under "enc:". The prefix is set back to pre right after them in both cases.
        if (!enc) p("obj:");
        t(nf, "UnidadeDeMedidaDaMercadoria", TpUnidadeDeMedidaDaMercadoriaToStr(n.UnidadeDeMedidaDaMercadoria), true);
        t(nf, "TipoDeCalculo", TpViagemTipoDeCalculoToStr(n.TipoDeCalculo), true);
        p(pre);
        d(nf, K::tcDe4, "ValorDoFretePorUnidadeDeMercadoria", n.ValorDoFretePorUnidadeDeMercadoria, true);
        d(nf, K::tcDe5, "QuantidadeDaMercadoriaNoEmbarque", n.QuantidadeDaMercadoriaNoEmbarque, true);
        if (enc)
          d(nf, K::tcDe5, "QuantidadeDaMercadoriaNoDesembarque", n.QuantidadeDaMercadoriaNoDesembarque, true);
        if (n.ToleranciaDePerdaDeMercadoria.Valor > 0) {
          E tol = grupo(nf, "ToleranciaDePerdaDeMercadoria");
          t(tol, "Tipo", TpTipoProporcaoToStr(n.ToleranciaDePerdaDeMercadoria.Tipo), true);
          d(tol, K::tcDe2, "Valor", n.ToleranciaDePerdaDeMercadoria.Valor, true);
        }
      }
    }
  }
  p("obj:");
}

// Writes the payments for three requests. At closing an empty list is left out, and category,
// document, creditor, instalment and Pix fields are not sent; the other two requests send them and
// open the list even when it is empty. The prefix is "obj:" on return when anything was written.
void Escritor::pagamentos(E r, const TPagamentoCollection& ps, Variante var) {
  const bool enc = var == Variante::Encerramento;
  if (enc && ps.Count() == 0) return;
  const char* pre = enc ? "enc:" : "adic:";
  p(pre);
  E lista = grupo(r, "Pagamentos");
  for (const auto& pg : ps) {
    p(pre);
    E g = grupo(lista, "Pagamento");
    t(g, "IdPagamentoCliente", pg.IdPagamentoCliente, false);
    dt(g, "DataDeLiberacao", pg.DataDeLiberacao, true);
    d(g, K::tcDe2, "Valor", pg.Valor, true);
    if (!enc) p("obj:");
    t(g, "TipoPagamento", TpTipoPagamentoToStr(pg.TipoPagamento), true);
    if (!enc) {
      t(g, "Categoria", TpTipoCategoriaPagamentoToStr(pg.Categoria), true);
      p(pre);
      t(g, "Documento", pg.Documento, false);
      t(g, "IndicadorPagamento", pg.IndicadorPagamento, true);
      t(g, "CpfCnpjCreditado", pg.CpfCnpjCreditado, true);
      i(g, "NumeroParcela", pg.NumeroParcela, false);
    }
    const auto& ib = pg.InformacoesBancarias;
    bool temBanco = !ib.InstituicaoBancaria.empty() || !ib.Agencia.empty() || !ib.Conta.empty();
    // Only the variant that goes with a new trip ties bank data to a bank transfer.
    // AdicionarPagamento and closing send it for any payment kind, as long as one of the three
    // texts is filled.
    if (temBanco && (var != Variante::Viagem || pg.TipoPagamento == TpTipoPagamento::TransferenciaBancaria)) {
      p("obj:");
      banco(g, ib, true);
    }
    // Needed after the bank block and, when that was skipped, harmless: the remaining fields are
    // under the list's own prefix.
    p(pre);
    t(g, "InformacaoAdicional", pg.InformacaoAdicional, false);
    if (!enc) {
      t(g, "TipoChavePix", pg.TipoChavePix, false);
      t(g, "ValorChavePix", pg.ValorChavePix, false, 0, 77);
      t(g, "IdentificadorPix", pg.IdentificadorPix, false, 0, 32);
      if (pg.Categoria == TpTipoCategoriaPagamento::tcpFrota)
        t(g, "CnpjFilialAbastecimento", pg.CnpjFilialAbastecimento, true);
    }
  }
  p("obj:");
}

}  // namespace

// Returns false when the generator collected alerts. An alert does not stop the writing, so the
// whole list is available to the caller at once.
bool TCIOTW_eFrete::GerarXml() {
  Gerador.Limpar();
  // eFrete's texts hold no line break: a break inside a value is dropped, not turned
  // into the generator's usual separator.
  Gerador.Opcoes.QuebraLinha.clear();
  Gerador.Prefixo = "pef:";
  // Escritor dereferences CIOT in its constructor, so this test must come first. Without contract
  // data there is nothing to write, and that counts as success.
  if (!CIOT) return true;
  Escritor(*this).gerar();
  return Gerador.ListaDeAlertas().empty();
}

}  // namespace orvane::dfe::ciot
