/*
 * Fills NFSe from a returned note, given either as XML or as positional lines ended by CR LF.
 * LerXml tells the two apart, clears the note and hands the XML group to LerXmlNfse, or checks
 * each line's type, width and order before passing it to the reader of its type. Those readers cut
 * their columns with brLerPos and convert them with small helpers that throw on content they can't
 * read, so a bad file stops the reading instead of giving wrong amounts. The type 4 reader fills
 * an item that a type 3 line must have created.
 */
#include "dfe/nfse/providers/issbarueri/ler_xml.h"

#include <cstdlib>

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/model/dinheiro.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {

// Characters `pos` (1-based) to `pos + n - 1` of a UTF-8 line, trimmed.
std::string brLerPos(const std::string& l, std::size_t pos, std::size_t n) {
  // `i` is a byte offset and `c` the column it stands on, because the layout counts characters
  // while the string holds bytes. In "São Paulo" column 3 is at byte 3, not 2, as "ã" takes two
  // bytes.
  std::size_t i = 0, c = 1;
  auto avancar = [&] {
    ++i;
    while (i < l.size() && (static_cast<unsigned char>(l[i]) & 0xC0) == 0x80) ++i;
  };
  while (i < l.size() && c < pos) {
    avancar();
    ++c;
  }
  const std::size_t ini = i;
  // Stops at the end of the line, so a start beyond it gives an empty text and a short remainder
  // gives what is there.
  for (std::size_t k = 0; k < n && i < l.size(); ++k) avancar();
  return core::trimControl(l.substr(ini, i - ini));
}

// An integer read whole; anything else is 0.
int brInteiro(const std::string& s) {
  // Nine characters at most keep the value within an int, so atoi can't overflow. Unreadable text
  // and a real "0" give the same result; a caller that must tell them apart has to look at the
  // text.
  if (s.empty() || s.size() > 9) return 0;
  const std::size_t i = s[0] == '-' ? 1 : 0;
  // The first test refuses a lone "-", the second anything but digits after the sign, such as
  // "12a".
  if (i == s.size() || s.find_first_not_of("0123456789", i) != std::string::npos) return 0;
  return std::atoi(s.c_str());
}

// An empty text does not count as digits, so callers that accept a blank test for it beforehand.
bool brDigitos(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }
// A value in cents written with digits only; blank reads 0, anything else makes the
// file unreadable, naming the line's record type and the column.
double brCentesimos(const std::string& s, int tipo, std::size_t coluna) {
  if (s.empty()) return 0;
  // Any 18-digit number fits a long long, so the stoll below can't go out of range.
  if (!brDigitos(s) || s.size() > 18)
    throw EZAZiDFeException("Conteúdo inválido para um valor no registro tipo " + std::to_string(tipo) + ", coluna " +
                            std::to_string(coluna) + ": \"" + s + "\"");
  // The last two digits are the decimals: "000000000001250" reads as 12.5. Rates come through here
  // as well, "0500" being 5.
  return static_cast<double>(std::stoll(s)) / 100.0;
}

[[noreturn]] void brDataInvalida(const std::string& onde, const std::string& t) {
  throw EZAZiDFeException("Conteúdo inválido para data em " + onde + ": \"" + t + "\"");
}

// "yyyymmdd" at a column of the positional file; blank is no date, a text that is no
// date that exists makes the file unreadable.
core::DateTime brDataPos(const std::string& d, int tipo, std::size_t coluna) {
  if (d.empty()) return {};
  // A year of 0 marks a text that isn't eight digits, which keeps stoi away from other content and
  // also refuses the year "0000". "20240230" passes this step as 2024, 2 and 30 and is then
  // refused by isValidDate.
  const int a = d.size() == 8 && brDigitos(d) ? std::stoi(d.substr(0, 4)) : 0;
  const int m = a ? std::stoi(d.substr(4, 2)) : 0, dia = a ? std::stoi(d.substr(6, 2)) : 0;
  if (!a || !core::isValidDate(a, m, dia))
    brDataInvalida("registro tipo " + std::to_string(tipo) + ", coluna " + std::to_string(coluna), d);
  return core::DateTime::fromCivil(a, m, dia);
}

// "yyyy-mm-dd", then "Thh:nn" or " hh:nn" with optional ":ss"; the time absent counts
// as midnight. Blank is no date; any other text must be a date and time that exist.
core::DateTime brDataIso(const std::string& texto, const char* nome) {
  const std::string t = core::trimControl(texto);
  if (t.empty()) return {};
  // Reads `n` digits at the zero-based position `p`, or throws when the text is too short or holds
  // something else there.
  auto parte = [&](std::size_t p, std::size_t n) {
    if (t.size() < p + n || !brDigitos(t.substr(p, n))) brDataInvalida(nome, t);
    return std::stoi(t.substr(p, n));
  };
  // The parts are read before the separators are tested: parte(8, 2) has then proved that the text
  // has ten characters, so t[4] and t[7] exist.
  const int a = parte(0, 4), m = parte(5, 2), d = parte(8, 2);
  if (t[4] != '-' || t[7] != '-' || !core::isValidDate(a, m, d)) brDataInvalida(nome, t);
  int h = 0, mi = 0, s = 0;
  if (t.size() > 10) {
    // The shortest text with a time, "2024-03-05T10:30", has 16 characters. Because || stops at
    // the first true test, t[13] is looked at only once that length is certain.
    if ((t[10] != 'T' && t[10] != ' ') || t.size() < 16 || t[13] != ':') brDataInvalida(nome, t);
    h = parte(11, 2);
    mi = parte(14, 2);
    if (t.size() > 16) {
      if (t[16] != ':') brDataInvalida(nome, t);
      s = parte(17, 2);
    }
    if (h > 23 || mi > 59 || s > 59) brDataInvalida(nome, t);
  }
  return core::DateTime::fromCivil(a, m, d, h, mi, s);
}

// The message names record type 2, so this serves the code columns of LerRegistroTipo2 and not
// those of other lines.
[[noreturn]] void brCodigoInvalido(std::size_t coluna, const std::string& t) {
  throw EZAZiDFeException("Código desconhecido no registro tipo 2, coluna " + std::to_string(coluna) + ": \"" + t + "\"");
}

using BrX = platform::dfe::XmlElement;
// A group the document gives once: a second copy refuses it, naming the group.
BrX brFilho(BrX no, std::string_view a) {
  // A missing parent gives an empty element instead of an error, which lets calls be nested: one
  // absent level carries through to the end of the chain.
  if (!no) return BrX();
  // Checked before the child is taken, so a doubled group is refused rather than one of its copies
  // being picked.
  leitura::Unicos(no, {a});
  return no.child(a);
}

[[noreturn]] void brElementoInvalido(const char* nome, const std::string& t) {
  throw EZAZiDFeException(std::string("Código desconhecido no elemento ") + nome + ": \"" + t + "\"");
}

}  // namespace

// Undoes the marker that stands for line breaks. LerXml must have loaded quebraLinha_ first; with
// no marker set the text comes back as it was, since there is nothing to search for.
std::string TNFSeR_ISSBarueri::TrocarQuebra(const std::string& s) const {
  return quebraLinha_.empty() ? s : core::replaceAll(s, quebraLinha_, "\r\n");
}

// Looks for the element names anywhere in the text, with "<CompNfe" needing ">" or a blank after
// it so that longer names don't match. XML with neither name falls to the positional reading,
// which refuses it because "<" is no record type.
bool TNFSeR_ISSBarueri::ArquivoEhXml(const std::string& t) {
  return t.find("<ConsultarNfeServPrestadoResposta") != std::string::npos || t.find("<CompNfe>") != std::string::npos ||
         t.find("<CompNfe ") != std::string::npos;
}

bool TNFSeR_ISSBarueri::LerXml() {
  // Taken before any reading, since both forms pass descriptions through TrocarQuebra.
  quebraLinha_ = provider_.ConfigGeral().QuebradeLinha;
  // Tested before NFSe.Clear(), so a call with nothing loaded throws and leaves the earlier note
  // in place. After the clearing, an exception leaves the note partly filled.
  if (core::trimControl(Arquivo).empty()) throw EZAZiDFeException("Arquivo XML não carregado.");
  CarregarIniParamsTab();
  NFSe.Clear();
  tpXML = TtpXML::txmlNFSe;
  NFSe.tpXML = tpXML;
  bool r = true;
  if (ArquivoEhXml(Arquivo)) {
    platform::dfe::XmlDocument d = platform::dfe::XmlDocument::parseUntrusted(Arquivo);
    if (!d.root()) throw EZAZiDFeException("Arquivo XML vazio.");
    BrX raiz = d.root();
    // Each level goes through brFilho, so a repeated group at any of them is refused. If a level
    // is missing, LerXmlNfse receives an empty element, and the result is still true.
    if (BrX lista = brFilho(raiz, "ListaNfeServPrestado"))
      r = LerXmlNfse(brFilho(brFilho(brFilho(lista, "CompNfeServPrestado"), "NfeServPrestado"), "InfNfeServPrestado"));
    else
      r = LerXmlNfse(brFilho(brFilho(raiz, "Nfe"), "InfNFe"));
  } else {
    std::size_t p = 0;
    int linha = 0;
    bool nota = false;
    while (p < Arquivo.size()) {
      // The last line may lack its CR LF: it then runs to the end of the text, and p = f + 2
      // passes the size and ends the loop.
      std::size_t f = Arquivo.find("\r\n", p);
      if (f == std::string::npos) f = Arquivo.size();
      const std::string l = Arquivo.substr(p, f - p);
      p = f + 2;
      // Counted before empty lines are skipped, so the number in an error message is the line's
      // place in the file.
      ++linha;
      if (l.empty()) continue;
      // The layout ends every line with CR LF: a lone line feed or carriage return is a
      // file whose lines were joined (saved with other line ends), not records to skip.
      if (l.find_first_of("\r\n") != std::string::npos)
        throw EZAZiDFeException("Linha " + std::to_string(linha) +
                                " do arquivo com fim de linha fora do layout: as linhas terminam em CR LF.");
      const char tipo = l.front();
      // The header and trailer leave the loop before the width check, so no length is demanded of
      // them; the trailer's content is not read.
      if (tipo == '1' || tipo == '9') {
        if (tipo == '1') LerRegistroTipo1(l);
        continue;
      }
      // Zero stands for a type without a known width and is refused just below.
      const std::size_t largura = tipo == '2' ? kLarguraNfse : tipo == '3' ? kLarguraServico : tipo == '4' ? kLarguraValores : 0;
      if (!largura)
        throw EZAZiDFeException("Linha " + std::to_string(linha) + " do arquivo com o tipo de registro desconhecido \"" +
                                std::string(1, tipo) + "\".");
      // Measured in characters, since accents make a valid line longer in bytes. The exact match
      // is what lets the readers use fixed columns without checking that each one exists.
      if (core::utf8Length(l) != largura)
        throw EZAZiDFeException("Linha " + std::to_string(linha) + " do arquivo (registro tipo " + std::string(1, tipo) +
                                ") com " + std::to_string(core::utf8Length(l)) + " caracteres; o layout tem " +
                                std::to_string(largura) + ".");
      // Each service line is an item of the note: no more than a note holds.
      if (tipo == '3' && NFSe.Servico.ItemServico.Count() >= kMaxItensServico)
        throw EZAZiDFeException("Linha " + std::to_string(linha) + " do arquivo: mais de " +
                                std::to_string(kMaxItensServico) + " registros de serviço (tipo 3); uma nota admite até " +
                                std::to_string(kMaxItensServico) + ".");
      // One note per text: a second NFS-e line would overwrite the first and add its
      // services to it (the provider hands a file of several notes over one by one).
      if (tipo == '2' && nota)
        throw EZAZiDFeException("Linha " + std::to_string(linha) +
                                " do arquivo: um segundo registro de NFS-e (tipo 2); o texto de uma nota tem um só.");
      // Set before the line is read; the check above uses it to refuse another type 2 line.
      if (tipo == '2') nota = true;
      // A values line belongs to the service line before it: without one the file is
      // out of its layout, and its amounts would be lost.
      if (tipo == '4' && NFSe.Servico.ItemServico.Count() == 0)
        throw EZAZiDFeException("Linha " + std::to_string(linha) +
                                " do arquivo: registro de valores (tipo 4) sem registro de serviço (tipo 3) antes dele.");
      if (tipo == '2') LerRegistroTipo2(l);
      else if (tipo == '3') LerRegistroTipo3(l);
      else LerRegistroTipo4(l);
    }
  }
  // Works on the service text, so it has to follow the readers that fill it, and it runs for both
  // forms of file.
  LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
  return r;
}

void TNFSeR_ISSBarueri::LerRegistroTipo1(const std::string& l) {
  const std::size_t t = l.find("PMB002");
  // The + 6 steps over the six characters of "PMB002"; the rest of the line, trimmed, is the RPS
  // number. It holds until a type 2 line sets the number again from its column 55.
  if (t != std::string::npos) NFSe.IdentificacaoRps.Numero = core::trimControl(l.substr(t + 6));
  NFSe.Prestador.IdentificacaoPrestador.InscricaoMunicipal = brLerPos(l, 2, 7);
}

void TNFSeR_ISSBarueri::LerRegistroTipo2(const std::string& l) {
  // The NFS-e's series, which its cancellation names.
  NFSe.SeriePrestacao = brLerPos(l, 2, 5);
  NFSe.Numero = brLerPos(l, 7, 6);
  // A note without its number is refused, whereas a blank series or issue date is accepted.
  if (NFSe.Numero.empty()) throw EZAZiDFeException("Registro tipo 2 sem o número da NFS-e (coluna 7).");
  NFSe.DataEmissao = brDataPos(brLerPos(l, 13, 8), 2, 13);
  const std::string h = brLerPos(l, 21, 6);
  // The order counts: size and digits are proved first, so substr and stoi work on six digits.
  // "143005" passes as 14:30:05, "246000" fails on its hour.
  if (!h.empty() && (h.size() != 6 || !brDigitos(h) || std::stoi(h.substr(0, 2)) > 23 || std::stoi(h.substr(2, 2)) > 59 ||
                     std::stoi(h.substr(4, 2)) > 59))
    brDataInvalida("registro tipo 2, coluna 21", h);
  // The date column gives midnight, so the date is rebuilt with the time added. A time without a
  // date is still checked but then has nothing to attach to.
  if (!h.empty() && !NFSe.DataEmissao.isEmpty()) {
    const core::CivilDateTime c = NFSe.DataEmissao.civil();
    NFSe.DataEmissao = core::DateTime::fromCivil(c.year, c.month, c.day, std::atoi(h.substr(0, 2).c_str()),
                                                 std::atoi(h.substr(2, 2).c_str()), std::atoi(h.substr(4, 2).c_str()));
  }
  NFSe.CodigoVerificacao = brLerPos(l, 27, 24);
  NFSe.IdentificacaoRps.Serie = brLerPos(l, 51, 4);
  NFSe.IdentificacaoRps.Numero = brLerPos(l, 55, 10);
  // The codes of the line are taken only from their tables: any other refuses the file.
  bool ok = false;
  const std::string tributacao = brLerPos(l, 65, 1);
  NFSe.TipoTributacaoRPS = provider_.StrToTipoTributacaoRPS(ok, tributacao);
  if (!ok) brCodigoInvalido(65, tributacao);
  // A blank is refused too: the column must hold "S" or "N".
  const std::string retido = brLerPos(l, 66, 1);
  if (retido != "S" && retido != "N") brCodigoInvalido(66, retido);
  NFSe.Servico.Valores.IssRetido = retido == "S" ? TnfseSituacaoTributaria::stRetencao : TnfseSituacaoTributaria::stNormal;
  // "N" and "E" both leave the note normal; "C" alone marks it cancelled.
  const std::string situacao = brLerPos(l, 67, 1);
  if (situacao != "C" && situacao != "N" && situacao != "E") brCodigoInvalido(67, situacao);
  NFSe.SituacaoNfse = situacao == "C" ? TStatusNFSe::snCancelado : TStatusNFSe::snNormal;
  const std::string canc = brLerPos(l, 68, 8);
  // The cancellation data depend on this date and not on the status letter at column 67. The
  // column holds a day without a time, so DataHora is midnight.
  if (!canc.empty()) {
    NFSe.NfseCancelamento.Sucesso = true;
    NFSe.NfseCancelamento.DataHora = brDataPos(canc, 2, 68);
  }
  // From here to the service text each field starts where the previous one ends: 94 + 14 = 108,
  // 108 + 100 = 208 and so on up to 477 + 152 = 629. Changing one width moves all the later
  // starts.
  TDadosTomador& t = NFSe.Tomador;
  t.IdentificacaoTomador.CpfCnpj = brLerPos(l, 94, 14);
  t.RazaoSocial = brLerPos(l, 108, 100);
  t.Endereco.Endereco = brLerPos(l, 208, 100);
  t.Endereco.Numero = brLerPos(l, 308, 9);
  t.Endereco.Complemento = brLerPos(l, 317, 20);
  t.Endereco.Bairro = brLerPos(l, 337, 40);
  t.Endereco.xMunicipio = brLerPos(l, 377, 40);
  t.Endereco.UF = brLerPos(l, 417, 2);
  t.Endereco.CEP = brLerPos(l, 419, 8);
  t.Endereco.xPais = brLerPos(l, 427, 50);
  t.Contato.Email = brLerPos(l, 477, 152);
  NFSe.Servico.Discriminacao = core::replaceAll(brLerPos(l, 629, 1000), "|", "\r\n");
}

void TNFSeR_ISSBarueri::LerRegistroTipo3(const std::string& l) {
  TItemServicoCollectionItem& i = NFSe.Servico.ItemServico.New();
  const std::string q = brLerPos(l, 2, 6);
  char* fim = nullptr;
  const double qt = q.empty() ? 0 : std::strtod(q.c_str(), &fim);
  // The digits test is stricter than strtod, which would accept "1e3" or "-2" as a number.
  if (!q.empty() && (!brDigitos(q) || !fim || *fim != '\0'))
    throw EZAZiDFeException("Conteúdo inválido para a quantidade no registro tipo 3, coluna 2: \"" + q + "\"");
  // A blank quantity counts as 1, so the item's total below equals its unit value; a written zero
  // stays 0.
  i.Quantidade = q.empty() ? 1 : qt;
  const std::string desc = brLerPos(l, 8, 60);
  i.Descricao = TrocarQuebra(desc);
  // The service has a single description, code and rate, so with several type 3 lines the last one
  // prevails, while each item keeps its own.
  NFSe.Servico.Descricao = desc;
  i.CodServ = brLerPos(l, 68, 9);
  // The field receives the service code, just as LerXmlNfse fills it from CodigoServico.
  NFSe.Servico.CodigoMunicipio = i.CodServ;
  i.ValorUnitario = brCentesimos(brLerPos(l, 77, 15), 3, 77);
  // Four digits in hundredths: "0200" is a rate of 2 percent.
  i.Aliquota = NFSe.Servico.Valores.Aliquota = brCentesimos(brLerPos(l, 92, 4), 3, 92);
  // Worked in money: 3 at 0,10 is 0,30, not a binary fraction beside it.
  i.ValorTotal = dinheiro(i.ValorUnitario).times(i.Quantidade).toDouble();
}

void TNFSeR_ISSBarueri::LerRegistroTipo4(const std::string& l) {
  // "01" to "04" are the same codes LinhasDeValores writes for these four taxes.
  const std::string codigo = brLerPos(l, 2, 2);
  const double v = brCentesimos(brLerPos(l, 4, 15), 4, 4);
  // The reading loop refuses a values line before any service line.
  if (NFSe.Servico.ItemServico.Count() == 0) return;
  TValores& s = NFSe.Servico.Valores;
  TItemServicoCollectionItem& i = NFSe.Servico.ItemServico[0];
  // The amount is stored both on the note's values and on the item; another line with the same
  // code replaces it rather than adding to it.
  if (codigo == "01") s.ValorIr = i.ValorIRRF = v;
  else if (codigo == "02") s.ValorPis = i.ValorPIS = v;
  else if (codigo == "03") s.ValorCofins = i.ValorCOFINS = v;
  else if (codigo == "04") s.ValorCsll = i.ValorCSLL = v;
  else i.ValorTotal = v;
}

bool TNFSeR_ISSBarueri::LerXmlNfse(XmlElement no) {
  // Set before the empty test, so the status is normal even when there is no element to read; a
  // cancellation date further down may change it.
  NFSe.SituacaoNfse = TStatusNFSe::snNormal;
  if (!no) return true;
  NFSe.Numero = Texto(no, "NumeroNfe");
  NFSe.SeriePrestacao = Texto(no, "SerieNfe");
  NFSe.CodigoVerificacao = Texto(no, "CodigoVerificacao");
  NFSe.DataEmissao = brDataIso(Texto(no, "DataEmissao"), "DataEmissao");
  if (BrX p = Grupo(no, "PrestadorServico")) {
    NFSe.Prestador.RazaoSocial = Texto(p, "RazaoSocial");
    BrX id = Grupo(p, "IdentificacaoPrestador");
    NFSe.Prestador.IdentificacaoPrestador.InscricaoMunicipal = Texto(id, "InscricaoMunicipal");
    if (BrX cc = brFilho(id, "CpfCnpj")) NFSe.Prestador.IdentificacaoPrestador.CpfCnpj = Texto(cc, "Cnpj");
    if (BrX e = Grupo(p, "Endereco")) {
      TEndereco& en = NFSe.Prestador.Endereco;
      en.Endereco = Texto(e, "Endereco");
      en.Numero = Texto(e, "NumeroEndereco");
      en.Bairro = Texto(e, "Bairro");
      en.CEP = Texto(e, "Cep");
      en.UF = Texto(e, "Uf");
      en.xMunicipio = Texto(e, "Cidade");
    }
  }
  BrX dec = brFilho(Grupo(no, "DeclaracaoServicoPrestado"), "InfDeclaracaoServicoPrestado");
  // The declaration is accepted under two names, the second tried only when the first is missing.
  // With neither, the whole block below is skipped and the totals still come from ValoresNfe.
  if (!dec) dec = brFilho(Grupo(no, "DeclaracaoPrestacaoServico"), "InfDeclaracaoPrestacaoServico");
  TValores& v = NFSe.Servico.Valores;
  if (dec) {
    NFSe.Competencia = brDataIso(Texto(dec, "Competencia"), "Competencia");
    if (BrX rps = Grupo(dec, "Rps")) {
      NFSe.IdentificacaoRps.Tipo = TTipoRPS::trRPS;
      NFSe.DataEmissaoRps = brDataIso(Texto(rps, "DataEmissao"), "DataEmissao");
      NFSe.IdentificacaoRps.Numero = Texto(Grupo(rps, "IdentificacaoRps"), "Numero");
      NFSe.IdentificacaoRps.Serie = Texto(Grupo(rps, "IdentificacaoRps"), "Serie");
    }
    BrX s = Grupo(dec, "ServicoPrestado");
    if (!s) s = Grupo(dec, "Servico");
    if (s) {
      NFSe.Servico.CodigoMunicipio = Texto(s, "CodigoServico");
      NFSe.Servico.Descricao = TrocarQuebra(Texto(s, "DescricaoServico"));
      NFSe.Servico.Discriminacao = TrocarQuebra(Texto(s, "Discriminacao"));
      NFSe.InformacoesComplementares = Texto(s, "ObservacaoLocalTributado");
      bool ok = false;
      // An absent element leaves the cleared value, while one that is present must hold a known
      // code or the file is refused.
      if (Grupo(s, "IssRetido")) {
        v.IssRetido = provider_.StrToSituacaoTributaria(ok, Texto(s, "IssRetido"));
        if (!ok) brElementoInvalido("IssRetido", Texto(s, "IssRetido"));
      }
      BrX val = Grupo(s, "ValoresServicoPrestado");
      // The amounts may stand in a group of their own or directly inside the service element.
      if (!val) val = s;
      v.ValorIss = Decimal(val, "ValorIss");
      v.Aliquota = Decimal(val, "Aliquota");
      v.ValorServicos = Decimal(val, "ValorServicos");
      v.ValorPis = Decimal(val, "ValorPis");
      v.ValorCofins = Decimal(val, "ValorCofins");
      v.ValorIr = Decimal(val, "ValorIr");
      v.ValorCsll = Decimal(val, "ValorCsll");
      v.ValorTotalTributos = Decimal(val, "ValTotTributos");
      auto m = [](double x) { return dinheiro(x); };
      v.RetencoesFederais =
          (m(v.ValorPis) + m(v.ValorCofins) + m(v.ValorInss) + m(v.ValorIr) + m(v.ValorCsll)).toDouble();
    }
    // The invoice: its form of payment and its one instalment.
    if (BrX f = Grupo(dec, "Fatura")) {
      const std::string forma = Texto(f, "FormaPagamentoFatura");
      NFSe.FormaPagamento = brInteiro(forma);
      // brInteiro gives 0 for unreadable text, so the text itself is compared: blank and "0" are
      // accepted as 0, while "x" and even "00" are refused.
      if (!forma.empty() && (forma != "0" && NFSe.FormaPagamento == 0)) brElementoInvalido("FormaPagamentoFatura", forma);
      TParcelasCollectionItem& p = NFSe.CondicaoPagamento.Parcelas.New();
      p.Parcela = Texto(f, "NumeroFatura");
      p.Valor = Decimal(f, "ValorFatura");
    }
    if (BrX t = Grupo(dec, "TomadorServico")) {
      TDadosTomador& tm = NFSe.Tomador;
      tm.RazaoSocial = Texto(t, "RazaoSocial");
      BrX id = Grupo(t, "IdentificacaoTomador");
      tm.IdentificacaoTomador.InscricaoMunicipal = Texto(id, "InscricaoMunicipal");
      tm.IdentificacaoTomador.CpfCnpj = Texto(brFilho(id, "CpfCnpj"), "Cnpj");
      // The Cnpj is tried first and the Cpf read only when it is empty, so a document holding both
      // keeps the Cnpj.
      if (tm.IdentificacaoTomador.CpfCnpj.empty()) tm.IdentificacaoTomador.CpfCnpj = Texto(brFilho(id, "CpfCnpj"), "Cpf");
      tm.Contato.Email = Texto(Grupo(t, "Contato"), "Email");
      if (BrX e = Grupo(t, "Endereco")) {
        tm.Endereco.Endereco = Texto(e, "Endereco");
        tm.Endereco.Numero = Texto(e, "NumeroEndereco");
        tm.Endereco.Complemento = Texto(e, "ComplementoEndereco");
        tm.Endereco.Bairro = Texto(e, "Bairro");
        tm.Endereco.CEP = Texto(e, "Cep");
        tm.Endereco.UF = Texto(e, "Uf");
        tm.Endereco.xMunicipio = Texto(e, "Cidade");
      }
    }
    bool ok = false;
    if (Grupo(dec, "RegimeEspecialTributacao")) {
      NFSe.RegimeEspecialTributacao = provider_.StrToRegimeEspecialTributacao(ok, Texto(dec, "RegimeEspecialTributacao"));
      if (!ok) brElementoInvalido("RegimeEspecialTributacao", Texto(dec, "RegimeEspecialTributacao"));
    }
  }
  // Read after the declaration on purpose of order: when this group exists, its rate and ISS
  // amount replace those taken from the service.
  if (BrX vn = Grupo(no, "ValoresNfe")) {
    v.BaseCalculo = Decimal(vn, "BaseCalculo");
    v.Aliquota = Decimal(vn, "Aliquota");
    v.ValorIss = Decimal(vn, "ValorIss");
    v.ValorLiquidoNfse = Decimal(vn, "ValorLiquidoNfe");
  }
  // Worked in money: 0,10 + 0,20 is 0,30, not a binary fraction beside it.
  v.ValorTotalNotaFiscal = restoDinheiro(v.ValorServicos, {v.DescontoCondicionado, v.DescontoIncondicionado});
  if (BrX c = Grupo(no, "CancelamentoNFe")) {
    // The group alone does not cancel the note: it takes a filled DataCancelamento, and without
    // one the status stays normal and the reason is not read.
    NFSe.NfseCancelamento.Sucesso = false;
    const std::string data = Texto(c, "DataCancelamento");
    if (!data.empty()) {
      NFSe.NfseCancelamento.Sucesso = true;
      NFSe.NfseCancelamento.DataHora = brDataIso(data, "DataCancelamento");
      NFSe.MotivoCancelamento = Texto(c, "MotivoCancelamento");
      NFSe.SituacaoNfse = TStatusNFSe::snCancelado;
    }
  }
  LerCampoLink();
  return true;
}

}  // namespace orvane::dfe::nfse
