/*
 * Resets a note before a reader fills it, and builds its viewing link from a URL template.
 * LinkNFSe completes the caller's parameter from the document, picks the template, puts encoded
 * values in place of the markers and treats the date marker last, as its format is part of the
 * marker. The helpers work byte by byte and know ASCII alone, so accented letters are dropped or
 * escaped, not converted.
 */
#include "dfe/nfse/model/nfse.h"

#include <cctype>
#include <cstdio>

#include "core/text.h"

namespace orvane::dfe::nfse {

void TNFSe::Clear() {
  // What identifies and values the note (the RPS number and series, the parties, the
  // service values, the IBS/CBS groups) stays: a reader fills a sent note from an
  // answer that may not carry them.
  NomeArq.clear();
  // The member is set by itself because the number and series beside it must survive;
  // RpsSubstituido below is replaced whole.
  IdentificacaoRps.Tipo = TTipoRPS::trRPS;
  DataEmissao = {};
  NaturezaOperacao = TnfseNaturezaOperacao::no1;
  RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retNenhum;
  OptanteSimplesNacional = OptanteMEISimei = IncentivadorCultural = TnfseSimNao::snNao;
  StatusRps = TStatusRPS::srNormal;
  RpsSubstituido = TIdentificacaoRps();
  SituacaoNfse = TStatusNFSe::snNormal;
  // The date decides whether the note counts as cancelled; Sucesso and the request in this group
  // keep their values.
  NfseCancelamento.DataHora = {};
  NfseSubstituidora.clear();
  Numero.clear();
  CodigoVerificacao.clear();
  Competencia = {};
  NfseSubstituida.clear();
  OutrasInformacoes.clear();
  InformacoesComplementares.clear();
  ValorCredito = 0;
  TipoEmissao = TTipoEmissao::teNormalNFSe;
  EmpreitadaGlobal = TEmpreitadaGlobal::EgOutros;
  ModeloNFSe.clear();
  Canhoto = TnfseCanhoto::tcNenhum;
  LogradouroLocalPrestacaoServico = TLogradouroLocalPrestacaoServico::llpTomador;
  // The lists the answer brings whole: reading never adds to what was sent.
  Servico.ItemServico.Clear();
  Servico.Deducao.Clear();
  CondicaoPagamento.Parcelas.Clear();
  Quartos.Clear();
  email.Clear();
  Despesa.Clear();
  Genericos.Clear();
  verAplic.clear();
  OptanteSN = TOptanteSN::osnNaoOptante;
  RegimeApuracaoSN = TRegimeApuracaoSN::raFederaisMunicipalpeloSN;
}

namespace {

// isalnum needs an unsigned value, and some locales accept bytes from 0x80 up, which the second
// test keeps out.
bool alfanumerico(unsigned char c) { return std::isalnum(c) != 0 && c < 0x80; }

// Accented letters vanish: "São Paulo" gives "SoPaulo".
std::string soAlfanum(std::string_view s) {
  std::string r;
  for (char c : s)
    if (alfanumerico(static_cast<unsigned char>(c))) r += c;
  return r;
}

// A value inside an address: letters, digits and "-._~/:" stay, every other byte is
// written as %XX.
std::string codificar(std::string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string r;
  for (char ch : s) {
    auto c = static_cast<unsigned char>(ch);
    if (alfanumerico(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/' || c == ':') {
      r += static_cast<char>(c);
    } else {
      // The percent sign is escaped too: a value "%ID%" becomes "%25ID%25" and is not taken for a
      // marker by a later replacement.
      r += '%';
      r += kHex[c >> 4];
      r += kHex[c & 15];
    }
  }
  return r;
}

// The length without punctuation picks the mask: "12345678901234" gives "12.345.678/9012-34", and
// 11 characters give the 3-3-3-2 form. Another length returns the text untouched.
std::string comMascara(const std::string& cnpj) {
  std::string d = soAlfanum(cnpj);
  if (d.size() == 14)
    return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12);
  if (d.size() == 11) return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9);
  return cnpj;
}

std::string dois(int v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

// The date in a format of day, month and year letters ("DD/MM/YYYY", "YYYYMMDD",
// "YY"), "/" and ":" as separators and any other character as written.
std::string formatarData(DateTime data, std::string_view formato) {
  core::CivilDateTime c = data.datePart().civil();
  std::string f = core::upperAscii(formato);
  std::string r;
  for (std::size_t i = 0; i < f.size();) {
    auto token = [&](std::string_view t) { return f.compare(i, t.size(), t) == 0; };
    // The four-letter form is tested first; otherwise "YYYY" would match "YY" twice and 2024 would
    // come out as "2424".
    if (token("YYYY")) {
      char b[8];
      std::snprintf(b, sizeof b, "%04d", c.year);
      r += b;
      i += 4;
    } else if (token("YY")) {
      r += dois(c.year % 100);
      i += 2;
    } else if (token("MM")) {
      r += dois(c.month);
      i += 2;
    } else if (token("DD")) {
      r += dois(c.day);
      i += 2;
    } else {
      // Taken from the caller's text, not from the upper-cased copy, so other letters keep their
      // case.
      r += formato[i];
      ++i;
    }
  }
  return r;
}

}  // namespace

std::string TNFSe::LinkNFSe(TLinkNFSeParam* p) const {
  if (p == nullptr) return {};
  // Filled values stay in the parameter, so reusing it for a second note would show the first
  // note's data; use a fresh one per note.
  if (p->CodVerificacao.empty()) p->CodVerificacao = CodigoVerificacao;
  if (p->NumNFSe.empty()) p->NumNFSe = Numero;
  if (p->ChaveAcesso.empty()) p->ChaveAcesso = ChaveAcesso;
  // The net value with a decimal comma, which the encoding below turns into "%2C".
  if (p->ValorServico.empty()) p->ValorServico = core::formatDouble(Servico.Valores.ValorLiquidoNfse, ',');
  if (p->CNPJ.empty()) p->CNPJ = Prestador.IdentificacaoPrestador.CpfCnpj;
  if (p->InscMun.empty()) p->InscMun = Prestador.IdentificacaoPrestador.InscricaoMunicipal;
  if (p->ID.empty()) p->ID = infNFSe.ID;

  std::string url = p->Ambiente != 0 ? p->HomLinkURL : p->ProLinkURL;
  const std::pair<std::string_view, std::string> valores[] = {
      {"%CodVerif%", p->CodVerificacao},
      {"%CodVerifSoAlfanum%", soAlfanum(p->CodVerificacao)},
      {"%NumeroNFSe%", p->NumNFSe},
      {"%ChaveAcesso%", p->ChaveAcesso},
      {"%ValorServico%", p->ValorServico},
      {"%Cnpj%", p->CNPJ},
      {"%CnpjComMascara%", comMascara(p->CNPJ)},
      {"%InscMunic%", p->InscMun},
      {"%xMunicipio%", core::lowerAscii(soAlfanum(p->xMunicipio))},
      {"%ID%", p->ID},
  };
  for (const auto& [marca, valor] : valores) url = core::replaceAll(std::move(url), marca, codificar(valor));

  const std::string_view inicio = "%DataEmissao:";
  std::size_t a = url.find(inicio);
  if (a != std::string::npos) {
    std::size_t b = url.find('%', a + inicio.size());
    if (b != std::string::npos) {
      std::string marca = url.substr(a, b - a + 1);
      // Cuts off the 13 characters of the opening and the closing percent sign:
      // "%DataEmissao:YYYYMMDD%" has 22, which leaves the 8 of "YYYYMMDD". Without a closing sign
      // the marker stays as it is.
      std::string formato = marca.substr(inicio.size(), marca.size() - inicio.size() - 1);
      if (formato.empty()) formato = "DD/MM/YYYY";
      url = core::replaceAll(std::move(url), marca, codificar(formatarData(DataEmissao, formato)));
    }
  }
  return url;
}

}  // namespace orvane::dfe::nfse
