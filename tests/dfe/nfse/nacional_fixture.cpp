/*
 * Prepares a configured component and a sample note for the national-standard tests.
 * novoAmbienteNacional writes the city and service tables into a scratch folder, points the
 * configuration at them, calls emitenteNacional to set the emitter and its certificate, and
 * selects the city last. preencherNota touches only the note it is given, so it also serves notes
 * built outside a component.
 */
#include "tests/dfe/nfse/nacional_fixture.h"

#include <fstream>

#include "dfe/nfse/codes/conversao.h"

#include "tests/platform/dfe/testcert.h"
#include "tests/support/national_interface.h"

namespace orvane::testnfse {

using namespace orvane::dfe::nfse;

std::filesystem::path pastaSchemasNacionais() { return ORVANE_NFSE_SCHEMAS_DIR; }

std::unique_ptr<AmbienteNacional> novoAmbienteNacional(const std::string& nome, const std::string& url,
                                                       TVersaoNFSe versao, const std::string& tabela) {
  auto a = std::make_unique<AmbienteNacional>();
  a->pasta = testdfe::scratchFolder(nome);
  {
    // The inner block closes the stream, so the table is complete on disk before the component
    // gets its path. A non-empty tabela is written as it stands, and url and versao then go
    // unused. Otherwise url fills both HomRecepcionar and ProRecepcionar, so either environment
    // reaches the same address.
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    if (!tabela.empty()) o << tabela;
    else o << "[PadraoNacional]\r\nVersao=1.01\r\nHomRecepcionar=" << url << "\r\nProRecepcionar=" << url << "\r\n"
      << "HomLinkURL=https://www.nfse.gov.br/consultapublica?tpc=1&chave=%ChaveAcesso%\r\n"
      << "[" << kCidadeNacional << "]\r\nNome=Sao Paulo\r\nUF=SP\r\nProvedor=PadraoNacional\r\nVersao="
      << VersaoNFSeToStr(versao) << "\r\n";
  }
  {
    // The one service code here, 010101, is the ItemListaServico that preencherNota gives the
    // note.
    std::ofstream o(a->pasta / "TabServicos.ini", std::ios::binary);
    o << "[010101]\r\nDescricao=Analise e desenvolvimento de sistemas\r\n";
  }
  a->comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = a->comp->Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.SetIniTabServicos(a->pasta / "TabServicos.ini");
  cfg.Arquivos.PathSchemas = pastaSchemasNacionais();
  cfg.Geral.MontarPathSchema = true;
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  cfg.Arquivos.Salvar = true;
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe})
    std::filesystem::create_directories(p);
  cfg.WebServices.CertificadosConfiaveis = testkit::NationalInterface::caDoServidor();
  cfg.WebServices.TimeOut = 10000;
  cfg.WebServices.UF = "SP";
  cfg.Certificados.Senha = "ref.senha";
  // Senha holds only a reference name, which this function turns into the password; any other name
  // gives an empty string.
  cfg.Segredos = [senha = testdfe::testCertificates().password](std::string_view ref) {
    return ref == "ref.senha" ? senha : std::string();
  };
  emitenteNacional(*a->comp, "11222333000181");
  cfg.Geral.SetCodigoMunicipio(kCidadeNacional);
  return a;
}

// The document is stored as given, but its certificate is found by digits alone, so
// "11.222.333/0001-81" matches "11222333000181". A document outside the list leaves ArquivoPFX
// unchanged. Senha is not touched, so the listed files must open with the password already
// configured.
void emitenteNacional(TZAZiNFSeX& c, const std::string& documento) {
  std::string digitos;
  for (char ch : documento)
    if (ch >= '0' && ch <= '9') digitos += ch;
  const auto& certs = testdfe::testCertificates();
  const std::pair<std::string, std::filesystem::path> titulares[] = {
      {certs.issuerCnpj, certs.issuerP12},
      {"11222333000181", certs.otherP12},
      {"11444777000161", certs.sanP12},
      {"11144477735", testdfe::moreCertificates().personP12}};
  c.Configuracoes.Geral.Emitente.CNPJ = documento;
  for (const auto& [titular, arquivo] : titulares)
    if (titular == digitos) c.Configuracoes.Certificados.ArquivoPFX = arquivo;
}

// The note is not cleared first, so fields not set here keep what they held. ValorIss and
// BaseCalculo are among those; a test that needs them sets them itself.
void preencherNota(TNFSe& n, int numero) {
  n.IdentificacaoRps.Numero = std::to_string(numero);
  n.IdentificacaoRps.Serie = "1";
  n.DataEmissaoRps = n.DataEmissao = core::DateTime::fromCivil(2024, 3, 15, 10, 0, 0);
  n.Competencia = core::DateTime::fromCivil(2024, 3, 15);
  n.verAplic = "Orvane-1.0";
  n.tpEmit = TtpEmit::tePrestador;
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "11222333000181";
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "12345";
  n.Prestador.RazaoSocial = "Prestadora Teste Ltda";
  n.Prestador.Endereco.CodigoMunicipio = "3550308";
  n.Prestador.Endereco.UF = "SP";
  n.Prestador.Endereco.Endereco = "Rua Libero Badaro";
  n.Prestador.Endereco.Numero = "425";
  n.Prestador.Endereco.Bairro = "Centro";
  n.Prestador.Endereco.CEP = "01009000";
  n.Prestador.Contato.Email = "contato@prestadora.test";
  n.OptanteSN = TOptanteSN::osnNaoOptante;
  n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retNenhum;
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11144477735";
  n.Tomador.RazaoSocial = "Tomador da Silva";
  n.Tomador.Endereco.CodigoMunicipio = "3550308";
  n.Tomador.Endereco.CEP = "01001000";
  n.Tomador.Endereco.Endereco = "Praca da Se";
  n.Tomador.Endereco.Numero = "100";
  n.Tomador.Endereco.Bairro = "Se";
  n.Servico.CodigoMunicipio = "3550308";
  n.Servico.ItemListaServico = "010101";
  n.Servico.Discriminacao = "Desenvolvimento de sistemas";
  n.Servico.Valores.ValorServicos = 100;
  n.Servico.Valores.tribMun.tribISSQN = TtribISSQN::tiOperacaoTributavel;
  n.Servico.Valores.tribMun.tpRetISSQN = TtpRetISSQN::trNaoRetido;
  n.Servico.Valores.tribMun.pAliq = 2;
}

}  // namespace orvane::testnfse
