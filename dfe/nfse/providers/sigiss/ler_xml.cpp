/*
 * Reads three kinds of document into the one NFSe object: an RPS (GerarNota), the city's answer
 * (DadosNota) and a mirror (EspelhoNfse). LerXml is the entry: it settles which kind it holds,
 * runs the matching reader and then lets LerItensDaDiscriminacao work on the description that
 * reader stored. The readers overwrite only the fields they name, so values the note already had
 * remain and take part in the totals of LerXmlNfse. Dates go through two parsers, one for a full
 * date and time and one for a looser date alone; both throw on text they cannot read.
 */
#include "dfe/nfse/providers/sigiss/ler_xml.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <initializer_list>
#include <vector>

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/model/dinheiro.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {

bool sgDataValida(int a, int m, int d) {
  static const int kDias[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be proved here, before kDias[m - 1] is read.
  if (a < 1900 || a > 9999 || m < 1 || m > 12 || d < 1) return false;
  if (d > kDias[m - 1]) return false;
  // February has 29 days in the table, so the 29th is refused here in common years: 2024 and 2000
  // pass, 2023 and 1900 do not.
  return !(m == 2 && d == 29 && !((a % 4 == 0 && a % 100 != 0) || a % 400 == 0));
}

// A whole number of the text; 0 when the text is none or does not fit.
int sgInteiroOuZero(const std::string& texto) {
  try {
    const std::int64_t v = core::parseInt64(texto);
    // The value is read wide and then tested: 3000000000 fits 64 bits but not an int, so it gives
    // 0.
    return v < INT_MIN || v > INT_MAX ? 0 : static_cast<int>(v);
  } catch (const std::invalid_argument&) {
    return 0;
  }
}

std::string sgLink(std::string s) {
  // A link whose ampersands are still escaped in the text gets plain ones, so that its parameters
  // can be told apart; one with plain ampersands is unchanged.
  return core::replaceAll(std::move(s), "&amp;", "&");
}

}  // namespace

core::DateTime TNFSeR_SigISS::DataConversao(const std::string& texto, const std::string& nome) {
  // Blank text and a filler such as "0000-00-00T00:00:00" count as no date and give an empty
  // DateTime, not an error.
  if (core::trimControl(texto).find_first_not_of("0-/: T") == std::string::npos) return {};
  const std::string d = digitsOf(texto);
  // Never returns; the DateTime result type only lets the callers write "return recusar()".
  const auto recusar = [&]() -> core::DateTime {
    throw EZAZiException("Conteúdo inválido para data em " + nome + ": \"" + core::trimControl(texto) + "\"");
  };
  // A fraction or an offset may follow the seconds; a letter may not.
  if (d.size() < 14 || core::trimControl(texto).find_first_not_of("0123456789-/: T.+Z") != std::string::npos)
    return recusar();
  // The positions are fixed, year first: "2024-03-05T10:20:30.5-03:00" gives 20240305102030 as its
  // first 14 digits, and what follows, the offset included, is not used. A day-first "05/03/2024
  // 10:20:30" yields the year 503 and is refused below.
  const int a = std::atoi(d.substr(0, 4).c_str()), m = std::atoi(d.substr(4, 2).c_str()),
            dia = std::atoi(d.substr(6, 2).c_str()), h = std::atoi(d.substr(8, 2).c_str()),
            mi = std::atoi(d.substr(10, 2).c_str()), s = std::atoi(d.substr(12, 2).c_str());
  if (!sgDataValida(a, m, dia) || h > 23 || mi > 59 || s > 59) return recusar();
  return core::DateTime::fromCivil(a, m, dia, h, mi, s);
}

core::DateTime TNFSeR_SigISS::DataLivre(const std::string& texto, const std::string& nome) {
  // Eleven characters hold a ten-character date and the sign after it, so most of a time is cut
  // off before parsing.
  const std::string t = core::trimControl(texto.substr(0, 11));
  // Three missing parts joined by LerDescricaoRps arrive as "//" and give an empty date here.
  if (t.find_first_not_of("0-/: ") == std::string::npos) return {};
  const auto recusar = [&]() -> core::DateTime {
    throw EZAZiException("Conteúdo inválido para data em " + nome + ": \"" + core::trimControl(texto) + "\"");
  };
  // Day, month and year, each of digits only, apart by "/", "-" or blanks; a time may follow.
  std::vector<std::string> partes;
  std::string atual;
  std::size_t i = 0;
  // The loop stops as soon as the third part is closed, with i just past its separator. "T" is
  // taken only once two parts are stored, so it can end the third number, as in "2024-03-05T", but
  // not an earlier one. A run of separators counts as one, since empty parts are not stored.
  for (; i < t.size() && partes.size() < 3; ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') {
      atual += c;
    } else if (c == '/' || c == '-' || c == ' ' || (c == 'T' && partes.size() == 2)) {
      if (!atual.empty()) partes.push_back(atual);
      atual.clear();
    } else {
      return recusar();
    }
  }
  // A date that ends with the text has no separator to close its last part.
  if (!atual.empty() && partes.size() < 3) partes.push_back(atual);
  // The rest may be the start of a time: "5/3/2024 10:20" was cut to "5/3/2024 10" and leaves
  // "10", which passes.
  if (partes.size() < 3 || t.find_first_not_of("0123456789: ", i) != std::string::npos) return recusar();
  // At most four digits a part also keeps atoi within an int.
  for (const std::string& p : partes)
    if (p.size() > 4) return recusar();
  int d = std::atoi(partes[0].c_str()), m = std::atoi(partes[1].c_str()), a = std::atoi(partes[2].c_str());
  // For "2024-03-05" d and a arrive as 2024 and 5 and change places. A two-digit year is not
  // completed: "05/03/24" leaves the year 24, which sgDataValida refuses.
  if (partes[0].size() == 4) std::swap(d, a);  // year first
  if (!sgDataValida(a, m, d)) return recusar();
  return core::DateTime::fromCivil(a, m, d);
}

std::string TNFSeR_SigISS::quebras(const std::string& s) const {
  // LerXml loads FpQuebradeLinha before it calls a reader; this must not run earlier.
  return core::replaceAll(s, FpQuebradeLinha, "\r\n");
}

void TNFSeR_SigISS::municipio(TEndereco& e) {
  const std::string d = digitsOf(e.CodigoMunicipio);
  // No lookup without digits or with more than 7 of them, which also keeps atoi in range.
  if (d.empty() || d.size() > 7) return;
  std::string uf;
  ObterNomeMunicipio(std::atoi(d.c_str()), uf, e.xMunicipio);
  // A state read from the document wins over the one looked up, so a reader that has a UF must
  // store it before the call. The city's name is handed to the lookup in either case.
  if (e.UF.empty()) e.UF = uf;
}

bool TNFSeR_SigISS::LerXml() {
  FpQuebradeLinha = provider_.ConfigGeral().QuebradeLinha;
  if (core::trimControl(Arquivo).empty()) throw EZAZiDFeException("Arquivo xml não carregado.");
  CarregarIniParamsTab();
  TtpXML tipo = TtpXML::txmlRPS;
  // "GerarNota" contains "Nota", so it has to be tested first. This search over the whole text
  // holds only when the root, checked below, matches none of the known forms.
  if (Arquivo.find("GerarNota") != std::string::npos) tipo = TtpXML::txmlRPS;
  else if (Arquivo.find("Nota") != std::string::npos) tipo = TtpXML::txmlNFSe;
  else if (Arquivo.find("EspelhoNfse") != std::string::npos) tipo = TtpXML::txmlEspelho;
  platform::dfe::XmlDocument d = CarregarDocumento();
  if (!d.root()) throw EZAZiDFeException("Arquivo xml vazio.");
  // A root that names its document decides: a mirror or an RPS whose description says
  // "Nota" is still a mirror or an RPS.
  const std::string raiz = d.root().name();
  if (raiz == "GerarNota") tipo = TtpXML::txmlRPS;
  else if (raiz == "EspelhoNfse") tipo = TtpXML::txmlEspelho;
  else if (raiz == "DadosNota" || d.root().child("DadosNota")) tipo = TtpXML::txmlNFSe;
  tpXML = tipo;
  NFSe.tpXML = tipo;
  const bool r = tipo == TtpXML::txmlNFSe ? LerXmlNfse(d.root()) : tipo == TtpXML::txmlEspelho ? LerXmlEspelho(d.root())
                                                                                               : LerXmlRps(d.root());
  LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
  return r;
}

void TNFSeR_SigISS::LerDadosPrestador(XmlElement raiz) {
  XmlElement g = raiz.child("DadosPrestador");
  if (!g) return;
  NFSe.Prestador.crc = Texto(g, "crc");
  NFSe.Prestador.crc_estado = Texto(g, "crc_estado");
  NFSe.Prestador.IdentificacaoPrestador.CpfCnpj = Texto(g, "cnpj");
  NFSe.Servico.Valores.AliquotaSN = Decimal(g, "aliquota_simples");
}

void TNFSeR_SigISS::LerDescricaoRps(XmlElement raiz) {
  XmlElement g = raiz.child("DescricaoRps");
  if (!g) return;
  TNFSe& n = NFSe;
  TValores& v = n.Servico.Valores;
  n.Prestador.crc = Texto(g, "crc");
  n.Prestador.crc_estado = Texto(g, "crc_estado");
  n.Prestador.IdentificacaoPrestador.CpfCnpj = Texto(g, "cnpj");
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = Texto(g, "ccm");
  v.AliquotaSN = Decimal(g, "aliquota_simples");
  // A text that is no number gives 0 here and does not stop the reading.
  n.id_sis_legado = sgInteiroOuZero(Texto(g, "id_sis_legado"));
  n.SituacaoTrib = Codigo(g, "situacao", &IZAZiNFSeXProvider::StrToSituacaoTrib);
  n.Servico.Discriminacao = quebras(Texto(g, "descricaoNF"));
  n.Servico.CodigoNBS = Texto(g, "dps_serv_cnbs");
  n.infNFSe.xNBS = Texto(g, "xnbs");
  // The service code as written: its leading zeros are part of it.
  n.Servico.ItemListaServico = Texto(g, "servico");
  n.Servico.MunicipioIncidencia = Inteiro(g, "codigo_cidade_local_servico");
  n.Servico.CodigoMunicipio = Texto(g, "cod_outro_municipio");
  v.ValorServicos = Decimal(g, "valor");
  v.BaseCalculo = Decimal(g, "base");
  // The withheld taxes under the names of the city's RPS, else under the ones this
  // layout's writer uses ("inss", "irrf" or "ir" of 1.03, "pis", ...), so that an RPS
  // written here and read back keeps them; the ISS withheld likewise.
  const auto retido = [&](std::initializer_list<const char*> nomes) {
    // Presence decides, not the value: a valor_inss of 0 is taken even when inss holds 11.
    for (const char* nome : nomes)
      if (g.child(nome)) return Decimal(g, nome);
    return 0.0;
  };
  v.ValorInss = retido({"valor_inss", "inss"});
  v.ValorIr = retido({"valor_ir", "irrf", "ir"});
  v.ValorPis = retido({"valor_pis", "pis"});
  v.ValorCofins = retido({"valor_cofins", "cofins"});
  v.ValorCsll = retido({"valor_csll", "csll"});
  v.ValorIssRetido = retido({"retencao_iss"});
  TDadosTomador& t = n.Tomador;
  t.IdentificacaoTomador.Tipo = Codigo(g, "tomador_tipo", &IZAZiNFSeXProvider::StrToTipoPessoa);
  t.IdentificacaoTomador.CpfCnpj = Texto(g, "tomador_cnpj");
  t.IdentificacaoTomador.InscricaoEstadual = Texto(g, "tomador_ie");
  t.IdentificacaoTomador.InscricaoMunicipal = Texto(g, "tomador_im");
  t.Contato.Email = Texto(g, "tomador_email");
  t.Contato.Telefone = Texto(g, "tomador_fone");
  t.RazaoSocial = Texto(g, "tomador_razao");
  t.NomeFantasia = Texto(g, "tomador_fantasia");
  t.Endereco.Endereco = Texto(g, "tomador_endereco");
  t.Endereco.Numero = Texto(g, "tomador_numero");
  t.Endereco.Complemento = Texto(g, "tomador_complemento");
  t.Endereco.Bairro = Texto(g, "tomador_bairro");
  t.Endereco.CEP = Texto(g, "tomador_CEP");
  t.Endereco.CodigoMunicipio = Texto(g, "tomador_cod_cidade");
  // Called once CodigoMunicipio is stored, since that code is the key of the lookup.
  municipio(t.Endereco);
  n.IdentificacaoRps.Numero = Texto(g, "rps_num");
  n.IdentificacaoRps.Serie = Texto(g, "rps_serie");
  // An unreadable date stays empty.
  try {
    n.DataEmissaoRps = DataLivre(Texto(g, "rps_dia") + "/" + Texto(g, "rps_mes") + "/" + Texto(g, "rps_ano"), "rps_dia");
  } catch (const EZAZiException&) {
    n.DataEmissaoRps = {};
  }
}

bool TNFSeR_SigISS::LerXmlRps(XmlElement raiz) {
  // LerDescricaoRps follows and writes the same four fields again, so when both groups are there
  // its values stay.
  LerDadosPrestador(raiz);
  LerDescricaoRps(raiz);
  return true;
}

bool TNFSeR_SigISS::LerXmlNfse(XmlElement raiz) {
  XmlElement g = raiz.child("DadosNota");
  // The fields sit in a DadosNota child or directly in the root.
  if (!g) g = raiz;
  TNFSe& n = NFSe;
  TValores& v = n.Servico.Valores;
  n.SituacaoNfse = TStatusNFSe::snNormal;
  // The time of reading, not one given by the answer.
  n.dhRecebimento = Relogio.agora();
  n.id_sis_legado = Inteiro(g, "id_sis_legado");
  n.CodigoVerificacao = Texto(g, "autenticidade");
  n.Numero = Texto(g, "nota");
  // A bad date here, or in the RPS date below, throws and ends the reading; LerDescricaoRps
  // instead catches the exception and leaves the date empty.
  n.DataEmissao = DataConversao(Texto(g, "dt_conversao"), "dt_conversao");
  n.DataEmissaoRps = DataLivre(Texto(g, "emissao_rps"), "emissao_rps");
  n.Link = sgLink(Texto(g, "LinkImpressao"));
  const std::string status = Texto(g, "StatusNFe");
  // Matched letter by letter; another status, or none, leaves the normal one set above.
  if (status == "Cancelada" || status == "2") n.SituacaoNfse = TStatusNFSe::snCancelado;
  // Only the exact "NAO" reads as no, so other text gives snSim. The mirror works the other way
  // round: there only "true" gives snSim.
  n.OptanteSimplesNacional = Texto(g, "OpcaoSimples") == "NAO" ? TnfseSimNao::snNao : TnfseSimNao::snSim;
  n.ValoresNfse.ValorLiquidoNfse = Decimal(g, "valor");
  n.ValoresNfse.BaseCalculo = Decimal(g, "base");
  n.ValoresNfse.Aliquota = Decimal(g, "aliquota_atividade");
  n.ValoresNfse.ValorIss = Decimal(g, "iss");
  n.Servico.ItemListaServico = Texto(g, "servico");
  n.Servico.xItemListaServico = ObterDescricaoServico(n.Servico.ItemListaServico);
  n.Servico.Discriminacao = quebras(Texto(g, "descricao"));
  v.ValorServicos = n.ValoresNfse.ValorLiquidoNfse;
  // The ISS base the answer gives, as the mirror's reading takes it; the service value
  // only when the answer names none.
  v.BaseCalculo = n.ValoresNfse.BaseCalculo != 0 ? n.ValoresNfse.BaseCalculo : v.ValorServicos;
  v.Aliquota = n.ValoresNfse.Aliquota;
  v.ValorIss = n.ValoresNfse.ValorIss;
  // The city writes "NAO", the amount withheld, or a bare "SIM" that says only that the
  // tax was withheld; a word that says neither is no value of the element. An answer
  // that says nothing of it withheld nothing.
  const std::string retido = Texto(g, "ISSRetido");
  const std::string palavra = core::upperAscii(retido);
  // upperAscii does not touch accented letters, so "não" keeps its small "ã" and needs the
  // spelling with the UTF-8 bytes C3 A3 besides the one with the capital.
  if (palavra.empty() || palavra == "NAO" || palavra == "NÃO" || palavra == "N\xC3\xA3O" || palavra == "N") {
    // Nothing withheld, also when the note that sent the RPS held a withheld ISS: that one
    // would otherwise come off the net value of an NFS-e the city did not withhold.
    v.IssRetido = TnfseSituacaoTributaria::stNormal;
    v.ValorIssRetido = 0;
  } else {
    v.IssRetido = TnfseSituacaoTributaria::stRetencao;
    // "25" gives stRetencao with an amount of 25; a bare "SIM" gives stRetencao with 0, so the net
    // value below is not lowered. The digit test keeps a bare word from reaching Decimal.
    if (retido.find_first_of("0123456789") != std::string::npos)
      v.ValorIssRetido = Decimal(g, "ISSRetido");
    else if (palavra == "SIM" || palavra == "S")
      v.ValorIssRetido = 0;
    else
      throw EZAZiException("Conteúdo inválido para ISSRetido: \"" + retido + "\"");
  }
  // The five federal amounts are not read from this answer; they are what the note already held.
  v.RetencoesFederais = somaDinheiro({v.ValorPis, v.ValorCofins, v.ValorInss, v.ValorIr, v.ValorCsll});
  // Needs ValorIssRetido settled above. Services of 1000, federal taxes of 46.50 and a withheld
  // ISS of 20, with no deductions or discounts, give 933.50.
  v.ValorLiquidoNfse = restoDinheiro(v.ValorServicos, {v.RetencoesFederais, v.ValorDeducoes, v.ValorIssRetido,
                                                       v.DescontoCondicionado, v.DescontoIncondicionado});
  // Withholdings do not lower the total, only discounts do: 1000 with a discount of 50 gives 950.
  v.ValorTotalNotaFiscal = restoDinheiro(v.ValorServicos, {v.DescontoCondicionado, v.DescontoIncondicionado});
  TDadosPrestador& p = n.Prestador;
  p.RazaoSocial = Texto(g, "prestador_razao");
  p.Endereco.Endereco = Texto(g, "prestador_endereco");
  p.Endereco.Numero = Texto(g, "prestador_numero");
  p.Endereco.Complemento = Texto(g, "prestador_complemento");
  p.Endereco.Bairro = Texto(g, "prestador_bairro");
  p.Endereco.xMunicipio = Texto(g, "prestador_cidade");
  p.Endereco.UF = Texto(g, "prestador_estado");
  p.Endereco.CEP = Texto(g, "prestador_cep");
  p.Contato.Email = Texto(g, "prestador_email");
  TDadosTomador& t = n.Tomador;
  t.RazaoSocial = Texto(g, "razao_tomador");
  t.IdentificacaoTomador.CpfCnpj = Texto(g, "cnpj_tomador");
  t.Endereco.Endereco = Texto(g, "endereco_tomador");
  t.Endereco.Numero = Texto(g, "numero_tomador");
  t.Endereco.Complemento = Texto(g, "complemento_tomador");
  t.Endereco.Bairro = Texto(g, "bairro_tomador");
  t.Endereco.xMunicipio = Texto(g, "cidade_tomador");
  t.Endereco.UF = Texto(g, "estado_tomador");
  t.Endereco.CEP = Texto(g, "cep_tomador");
  t.Contato.Email = Texto(g, "email_tomador");
  return true;
}

bool TNFSeR_SigISS::LerXmlEspelho(XmlElement raiz) {
  XmlElement nfse = raiz.child("Nfse");
  // A mirror without this group is no error: nothing more is read and the result is still true.
  // The same holds below when DadosNfse is missing.
  if (!nfse) return true;
  TNFSe& n = NFSe;
  TValores& v = n.Servico.Valores;
  if (XmlElement id = nfse.child("IdentificacaoNfse")) {
    n.DataEmissao = n.dhRecebimento = Data(id, "DataEmissao");
    n.Numero = Texto(id, "Numero");
    n.CodigoVerificacao = Texto(id, "CodigoVerificacao");
    n.Link = sgLink(Texto(id, "LinkImpressao"));
    // Only the cancelled codes cancel: 1 is normal, an empty status says nothing.
    const std::string s = Texto(id, "StatusNfse");
    if (s == "1") n.SituacaoNfse = TStatusNFSe::snNormal;
    else if (!s.empty()) n.SituacaoNfse = TStatusNFSe::snCancelado;
  }
  XmlElement d = nfse.child("DadosNfse");
  if (!d) return true;
  TDadosPrestador& p = n.Prestador;
  p.RazaoSocial = Texto(d, "PrestadorRazaoSocial");
  p.NomeFantasia = Texto(d, "PrestadorNomeFantasia");
  p.IdentificacaoPrestador.InscricaoMunicipal = Texto(d, "PrestadorInscricaoMunicipal");
  p.IdentificacaoPrestador.CpfCnpj = Texto(d, "PrestadorCnpj");
  p.IdentificacaoPrestador.InscricaoEstadual = Texto(d, "PrestadorInscricaoEstadual");
  p.Endereco.Endereco = Texto(d, "PrestadorEndereco");
  p.Endereco.Numero = Texto(d, "PrestadorNumero");
  p.Endereco.Complemento = Texto(d, "PrestadorComplemento");
  p.Endereco.Bairro = Texto(d, "PrestadorBairro");
  p.Endereco.CodigoMunicipio = Texto(d, "PrestadorCodigoMunicipio");
  p.Endereco.UF = Texto(d, "PrestadorUf");
  p.Endereco.CEP = Texto(d, "PrestadorCep");
  // Called after UF is stored, so that the mirror's own state is kept.
  municipio(p.Endereco);
  n.ValoresNfse.ValorLiquidoNfse = Decimal(d, "ValorLiquidoNfse");
  n.ValoresNfse.BaseCalculo = Decimal(d, "BaseCalculo");
  n.ValoresNfse.Aliquota = Decimal(d, "Aliquota");
  n.ValoresNfse.ValorIss = Decimal(d, "ValorIss");
  n.Servico.Discriminacao = quebras(Texto(d, "Discriminacao"));
  v.ValorServicos = Decimal(d, "ValorServicos");
  v.BaseCalculo = n.ValoresNfse.BaseCalculo;
  v.Aliquota = n.ValoresNfse.Aliquota;
  v.ValorIss = n.ValoresNfse.ValorIss;
  v.ValorIr = Decimal(d, "ValorIr");
  v.ValorPis = Decimal(d, "ValorPis");
  v.ValorCofins = Decimal(d, "ValorCofins");
  v.ValorCsll = Decimal(d, "ValorCsll");
  v.ValorInss = Decimal(d, "ValorInss");
  // Withheld when the mirror says so; "false", or nothing said, is not.
  const std::string retidoEspelho = Texto(d, "IssRetido");
  v.IssRetido = retidoEspelho.empty() || retidoEspelho == "false" ? TnfseSituacaoTributaria::stNormal
                                                                  : TnfseSituacaoTributaria::stRetencao;
  // Clears an amount the note may have held from before, as LerXmlNfse does.
  if (v.IssRetido == TnfseSituacaoTributaria::stNormal) v.ValorIssRetido = 0;
  // Taken as the mirror states it, while LerXmlNfse works the net value out from the withholdings.
  v.ValorLiquidoNfse = Decimal(d, "ValorLiquidoNfse");
  v.ValorTotalNotaFiscal = restoDinheiro(v.ValorServicos, {v.DescontoCondicionado, v.DescontoIncondicionado});
  TDadosTomador& t = n.Tomador;
  t.RazaoSocial = t.NomeFantasia = Texto(d, "TomadorRazaoSocial");
  t.IdentificacaoTomador.CpfCnpj = Texto(d, "TomadorCpfCnpj");
  t.IdentificacaoTomador.InscricaoEstadual = Texto(d, "TomadorInscricaoEstadual");
  t.IdentificacaoTomador.InscricaoMunicipal = Texto(d, "TomadorInscricaoMunicipal");
  t.Endereco.Endereco = Texto(d, "TomadorEndereco");
  t.Endereco.Numero = Texto(d, "TomadorNumero");
  t.Endereco.Complemento = Texto(d, "TomadorComplemento");
  t.Endereco.Bairro = Texto(d, "TomadorBairro");
  t.Endereco.CEP = Texto(d, "TomadorCep");
  t.Endereco.CodigoMunicipio = Texto(d, "TomadorCodigoMunicipio");
  t.Endereco.UF = Texto(d, "TomadorUf");
  municipio(t.Endereco);
  n.OutrasInformacoes = quebras(Texto(d, "Observacoes"));
  n.OptanteSimplesNacional = Texto(d, "OptanteSimplesNacional") == "true" ? TnfseSimNao::snSim : TnfseSimNao::snNao;
  return true;
}

}  // namespace orvane::dfe::nfse
