// The INI interchange text into the document (the reading side of the INI writer).
#include <algorithm>
#include <cstdio>
#include <functional>
#include <fstream>
#include <initializer_list>
#include <type_traits>

#include "core/text.h"
#include "dfe/common/conversions.h"
#include "dfe/common/leitura.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/model/dinheiro.h"
#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/xml/reader.h"
#include "platform/dfe/xml.h"
#include "dfe/common/interchange/inivalues.h"

namespace orvane::dfe::nfse {

// "dd/mm/yyyy", with "/", "-" or "." between, and an optional "hh:nn[:ss]"; also
// "yyyy-mm-dd[Thh:nn:ss]". Empty or "0" gives no date; any other text that is no date
// refuses the text, naming where it stands.
core::DateTime DataIni(const std::string& texto, const std::string& lugar) {
  // The trimmed copy is what every later step parses and what a refusal quotes, so stray blanks
  // around the value change neither the outcome nor the message.
  const std::string t = core::trimControl(texto);
  if (t.empty() || t == "0") return {};
  // Declared to return a DateTime although it throws, so that each failed check below can be
  // written as one return statement.
  auto recusar = [&]() -> core::DateTime {
    throw EZAZiException("Conteúdo inválido para uma data em " + lugar + ": \"" + t + "\"");
  };
  int a = 0, b = 0, c = 0, h = 0, m = 0, s = 0, lidos = 0;
  char s1 = 0, s2 = 0;
  // The call returns the number of conversions done, at most 5, because %n is not counted; it only
  // stores in lidos how many characters the date took. "05/03/2024 14:30" gives a=5, b=3, c=2024,
  // both separators "/" and lidos=10, so the rest starts at the blank before the hour.
  const int n = std::sscanf(t.c_str(), "%d%c%d%c%d%n", &a, &s1, &b, &s2, &c, &lidos);
  // Fewer than five conversions means that some of the numbers, and lidos itself, were not filled
  // in, so this test has to come before they are used. The two separators must also be the same
  // character: "05/03-2024" is refused.
  if (n < 5 || s1 != s2 || std::string_view("/-.").find(s1) == std::string_view::npos) return recusar();
  int dia = a, mes = b, ano = c;
  // A first number above 31 cannot be a day, so the text is taken as year first: "2024-03-05"
  // gives a=2024, b=3, c=5 and becomes day 5, month 3, year 2024. The month stands in the middle
  // in both forms and needs no exchange.
  if (a > 31) {
    ano = a;
    dia = c;
  }
  // What follows the date must be a time opened by a blank or "T"; "05/03/2024x" is refused here
  // instead of being read as the date with its tail ignored.
  const std::string resto = t.substr(static_cast<std::size_t>(lidos));
  if (!resto.empty()) {
    if (resto[0] != ' ' && resto[0] != 'T') return recusar();
    // A lone "T" after the date leaves hora empty; sscanf then returns EOF, which is below 2, and
    // the text is refused. Hour and minute are both required once a time is begun.
    const std::string hora = core::trimControl(resto.substr(1));
    int usados = 0;
    // Each number takes two characters at most, so "1430" stops at the missing colon with one
    // conversion and is refused. usados is written only after the minutes have matched, which the
    // test for two conversions ensures before it is used.
    if (std::sscanf(hora.c_str(), "%2d:%2d%n", &h, &m, &usados) < 2) return recusar();
    // The view points into hora, so hora has to outlive it. It holds what stands after the
    // minutes: empty for "14:30", ":15" for "14:30:15".
    std::string_view fim = std::string_view(hora).substr(static_cast<std::size_t>(usados));
    // Seconds are optional, but a colon promises them: "14:30:" matches no number and is refused.
    // Without the colon s stays 0.
    if (!fim.empty() && fim[0] == ':') {
      int mais = 0;
      if (std::sscanf(hora.c_str() + usados, ":%2d%n", &s, &mais) < 1) return recusar();
      // For "14:30:15-03:00" the rest is now "-03:00", which the character check below lets
      // through. The hour stays 14: the zone is dropped and not used to shift the time.
      fim = fim.substr(static_cast<std::size_t>(mais));
    }
    // Fractions of a second and a zone suffix are left aside.
    if (!fim.empty() && fim.find_first_not_of("0123456789.:+-Z") != std::string_view::npos) return recusar();
  }
  // The year limit also turns away two-digit years: "05/03/24" parses well but gives the year 24.
  // The time limits are needed because two characters can hold anything up to 99, so "25:10"
  // reaches this point as h=25.
  if (ano < 1900 || !core::isValidDate(ano, mes, dia) || h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59)
    return recusar();
  return core::DateTime::fromCivil(ano, mes, dia, h, m, s);
}

namespace {

// A numbered list past the last number its section names hold (or past the layout's
// limit) refuses the text, naming the list: a text of millions of bare sections would
// otherwise hold a model item for each.
void alemDoLimite(const char* lista, int n, int max) {
  // The callers ask this after finding that item n exists and before adding it, so the last
  // permitted item still passes: with max 99, n=99 goes on and n=100 throws before a model item is
  // created for it.
  if (n > max)
    throw EZAZiException("A seção " + std::string(lista) + " se repete mais de " + std::to_string(max) +
                         " vezes; o leiaute admite até " + std::to_string(max) + ".");
}

// A numbered list ends at its first missing number; an item numbered past that would be
// dropped unnoticed, so the text is refused, naming both sections. `nomeDe` gives the
// section of a number, `temItem` whether a section holds an item of the list.
void semLacuna(int n, int ultimo, const char* lista, const std::function<std::string(int)>& nomeDe,
               const std::function<bool(const std::string&)>& temItem) {
  // n is the number that was found missing, so the search begins one past it. With items 1, 2 and
  // 4 the reader stops at n=3, the loop finds 4 at once, and the message names 4 as the section
  // that follows the gap and 3 as the one that lacks. When no later number holds an item the
  // function returns and the list simply ends at n-1.
  for (int k = n + 1; k <= ultimo; ++k) {
    const std::string depois = nomeDe(k);
    // temItem has to be the same test the caller used to end its list. A looser one would refuse
    // texts whose later sections are not items; a stricter one would let some of them be dropped
    // unnoticed.
    if (temItem(depois))
      throw EZAZiException("A seção [" + depois + "] vem depois da falta de [" + nomeDe(n) + "]; " + lista +
                           " não seguem em sequência.");
  }
}

}  // namespace

// "FIM" is the default handed to ReadString, so a missing description and a description that is
// literally "FIM" give the same answer: there is no item here. The item loop in LerIniRps asks
// this for the section it has reached and again for those past a gap.
bool TNFSeRClass::FimDosItensIni(const TIniFile& ini, const std::string& secao) const {
  return ini.ReadString(secao, "Descricao", "FIM") == "FIM";
}

namespace {

// A rough test that only looks for the three characters anywhere, in whatever order. LerIni uses
// it to tell INI text from a file name, and conteudoDoArquivo uses it on what it read, so that a
// file cannot in turn name a second file.
bool textoIni(const std::string& t) {
  return t.find('[') != std::string::npos && t.find(']') != std::string::npos && t.find('=') != std::string::npos;
}

// The whole file, refused when missing or larger than any text read from outside.
std::string conteudoDoArquivo(const std::filesystem::path& arquivo) {
  // Only a plain file: a device or a pipe would never end or never open.
  std::error_code ec;
  // The overload with an error code answers false instead of throwing a filesystem error, so a
  // missing path, a directory and an unreadable entry end in the same exception of this library.
  if (!std::filesystem::is_regular_file(arquivo, ec))
    throw EZAZiDFeException("Arquivo: " + arquivo.string() + " não encontrado.");
  // Binary mode keeps the bytes as they are on disk, which matters because the encoding is decided
  // later, in LerIni, from those bytes.
  std::ifstream in(arquivo, std::ios::binary);
  if (!in) throw EZAZiDFeException("Arquivo: " + arquivo.string() + " não encontrado.");
  // The size is asked before the content is read, so an oversized file is refused without being
  // loaded into memory. ec is tested first because the size returned after a failure means
  // nothing.
  const auto tamanho = std::filesystem::file_size(arquivo, ec);
  if (ec || tamanho > platform::dfe::ParseLimits{}.maxBytes)
    throw EZAZiDFeException("Arquivo: " + arquivo.string() + " maior que o limite de " +
                            std::to_string(platform::dfe::ParseLimits{}.maxBytes / (1024 * 1024)) + " MB.");
  std::string texto(std::istreambuf_iterator<char>(in), {});
  // The file holds the INI text itself, never the name of another file.
  if (!textoIni(texto)) throw EZAZiDFeException("String INI informada não é válida.");
  return texto;
}

}  // namespace

// Replaces Arquivo with the content of the file and then follows the common path. The content has
// already passed textoIni, so LerIni takes it as text and does not look for a file again.
bool TNFSeRClass::LerIniArquivo(const std::filesystem::path& arquivo) {
  Arquivo = conteudoDoArquivo(arquivo);
  return LerIni();
}

// Arquivo may hold the INI text or the name of its file. The steps depend on their order: the name
// is resolved into text, the text is measured, decoded and parsed, the kind of document is
// settled, and only then does LerIniRps fill NFSe. The result is true whenever it returns; a text
// that cannot be read leaves by exception.
bool TNFSeRClass::LerIni() {
  // A text that is no INI text is the name of the file that holds it.
  if (!textoIni(Arquivo)) {
    // A text that could not be a file name either is reported as an invalid INI text, without
    // touching the disk and without a misleading message about a file not found.
    if (!interchange::ini::possibleIniFileName(Arquivo)) throw EZAZiDFeException("String INI informada não é válida.");
    Arquivo = conteudoDoArquivo(Arquivo);
  }
  // Content that came from a file was already measured by conteudoDoArquivo; this check is for
  // text placed in Arquivo directly, and it comes before the parser so that the parser does not
  // work through an oversized text.
  if (Arquivo.size() > platform::dfe::ParseLimits{}.maxBytes)
    throw EZAZiDFeException("Texto INI maior que o limite de " +
                            std::to_string(platform::dfe::ParseLimits{}.maxBytes / (1024 * 1024)) + " MB.");
  // Has to be set before LerIniRps runs: both the unescaping and the replacement of line-break
  // markers there are decided from this member.
  quebraLinha_ = provider_.ConfigGeral().QuebradeLinha;
  // The encoding is chosen for the whole text at once. A "ç" stored as the single byte E7 is not
  // valid UTF-8, so the text is converted from Windows-1252; a text that is already valid UTF-8
  // passes unchanged, since converting it again would garble its accents.
  const TIniFile ini = TIniFile::fromText(core::isValidUtf8(Arquivo) ? Arquivo : core::cp1252ToUtf8(Arquivo), true, true);
  const std::string tipo = core::trimControl(ini.ReadString("IdentificacaoNFSe", "TipoXML", ""));
  // The kind of document is a code too: a text that is neither refuses the INI rather
  // than reading an RPS's sections as an NFS-e.
  if (!tipo.empty() && !core::equalsIgnoreCase(tipo, "RPS") && !core::equalsIgnoreCase(tipo, "NFSE"))
    interchange::ini::unreadableCode(tipo, "[IdentificacaoNFSe] TipoXML");
  // A text without TipoXML counts as an RPS. The member must be set before LerIniRps, which looks
  // at it to decide whether the number, status, link and other fields of an issued note are read
  // at all.
  tpXML = tipo.empty() || core::equalsIgnoreCase(tipo, "RPS") ? TtpXML::txmlRPS : TtpXML::txmlNFSe;
  NFSe.tpXML = tpXML;
  LerIniRps(ini);
  return true;
}

// Copies the sections into NFSe one after another, in an order that matters where two sections
// feed the same field: [tribFederal] comes before [Valores], which may override it. Fields are
// written as they are read, so an exception halfway leaves the earlier sections in NFSe. List
// items are appended with New() and the lists are not emptied here, so a second reading into the
// same document would add to the first.
void TNFSeRClass::LerIniRps(const TIniFile& ini) {
  // The converters passed as member pointers are called through this reference, so a provider that
  // overrides one applies its own codes. TZAZiNFSeProviderXTRTecnologia, for instance, overrides
  // StrToTipoTributacaoRPS.
  const IZAZiNFSeXProvider& p = provider_;
  // A line break of a provider whose marker is a line break comes as its
  // escapes, the writer's way of keeping it on the key's line.
  const bool escapado = quebraLinha_.find_first_of("\r\n") != std::string::npos;
  // linhas, dec, data, um and cod all read through this function, so the escape rule reaches them
  // too. inteiro and the direct calls of ini.ReadString do not pass here and see the raw value.
  auto txt = [&](const char* secao, const char* chave, const char* def = "") {
    std::string v = ini.ReadString(secao, chave, def);
    if (escapado) v = interchange::ini::unescape(interchange::ini::unescape(v, true), false);
    return v;
  };
  // The text keys that may hold several lines carry the line-break marker.
  auto linhas = [&](const char* secao, const char* chave) {
    // The unescaping in txt comes first, so a marker that is itself a line break is back in its
    // real form when it is searched for. With a marker "|", the text "a|b" becomes two lines
    // parted by CR LF. An empty marker means there is nothing to replace, and the text is returned
    // as read.
    const std::string v = txt(secao, chave);
    return quebraLinha_.empty() ? v : core::replaceAll(v, quebraLinha_, "\r\n");
  };
  // The place, such as "[Valores] ValorIss", travels with the text so that a refusal can point to
  // the key and not just to a number.
  auto dec = [&](const char* secao, const char* chave) {
    return leitura::Decimal(txt(secao, chave), "[" + std::string(secao) + "] " + chave);
  };
  auto inteiro = [&](const char* secao, const char* chave) { return interchange::ini::integerAt(ini, secao, chave); };
  // An absent key arrives in DataIni as an empty text and gives no date, so the callers that
  // assign the result directly clear the field when the text lacks the key.
  auto data = [&](const char* secao, const char* chave) {
    return DataIni(txt(secao, chave), "[" + std::string(secao) + "] " + chave);
  };
  // The key the writer writes, else the one older texts carry.
  auto um = [&](const char* secao, const char* chave, const char* antiga, const char* def = "") {
    // The newer key wins as soon as it is present, even with an empty value; def is used only when
    // neither key is there. Filling both keys in one text therefore never mixes them.
    return ini.HasKey(secao, chave) ? txt(secao, chave) : txt(secao, antiga, def);
  };
  // A code outside its table refuses the text naming "[Secao] Chave": read as the
  // table's first value it would issue a note the file never asked for. An empty key
  // takes the default, and what the table gives for it.
  auto codigo = [&](const std::string& texto, const char* def, const std::string& lugar, auto conv) {
    // The converter reports through this flag whether it knew the text. It may be a free function
    // or a member of the provider interface, and the compile-time branch below picks the matching
    // call syntax, since neither form compiles for the other.
    bool lido = false;
    auto v = [&] {
      if constexpr (std::is_member_function_pointer_v<decltype(conv)>)
        return (p.*conv)(lido, texto);
      else
        return conv(lido, texto);
    }();
    // Three texts are let through: one the table knows, an empty one, and the default itself. The
    // last matters because a provider's table need not contain the default: with def "tp" and no
    // "tp" in the table, the field takes whatever the converter returned, while an unknown "xx" in
    // the same key is refused.
    const std::string t = core::trimControl(texto);
    if (!lido && !t.empty() && t != def) interchange::ini::unreadableCode(texto, lugar);
    return v;
  };
  // def plays two parts: it stands in for an absent key, and it is the one unknown text that
  // codigo tolerates. With an empty def, an absent key cannot be refused.
  auto cod = [&](const char* secao, const char* chave, const char* def, auto conv) {
    return codigo(txt(secao, chave, def), def, "[" + std::string(secao) + "] " + chave, conv);
  };

  // The pointer declared in the condition keeps the section name within its own block, so the same
  // short name serves each section. When the section is absent its block is skipped and the
  // document keeps what it had.
  if (const char* s = "IdentificacaoNFSe"; ini.HasSection(s)) {
    NFSe.TipoEmissao = cod(s, "TipoEmissao", "N", StrToTipoEmissao);
    NFSe.Canhoto = cod(s, "Canhoto", "0", StrToCanhoto);
    NFSe.EmpreitadaGlobal = cod(s, "EmpreitadaGlobal", "2", StrToEmpreitadaGlobal);
    NFSe.Transacao = cod(s, "Transacao", "1", &IZAZiNFSeXProvider::StrToSimNao);
    NFSe.InfID.ID = txt(s, "ID");
    // The fields are plain strings, so pointers to them are paired with their keys and filled in
    // one loop. The assignment is unconditional: a key missing from a present section empties its
    // field.
    for (auto [chave, campo] : {std::pair{"NumeroLote", &NFSe.NumeroLote}, {"ModeloNFSe", &NFSe.ModeloNFSe},
                                {"refNF", &NFSe.refNF}, {"ChaveAcesso", &NFSe.ChaveAcesso},
                                {"DescricaoCodigoTributacaoMunicipio", &NFSe.DescricaoCodigoTributacaoMunicipio},
                                {"Assinatura", &NFSe.Assinatura}})
      *campo = txt(s, chave);
    // What only an issued note has: an RPS text that carries it anyway does not make the
    // RPS a note with a number, a status or a link.
    if (tpXML == TtpXML::txmlNFSe) {
      NFSe.Numero = txt(s, "Numero");
      // The presence test protects the status already in the document; without it an absent key
      // would store whatever the table gives for an empty text.
      if (ini.HasKey(s, "StatusNFSe")) NFSe.SituacaoNfse = cod(s, "StatusNFSe", "", StrToStatusNFSe);
      NFSe.ValorCredito = dec(s, "ValorCredito");
      // The current value is offered as the default, so an absent key keeps the identifier, unlike
      // the loop below, which empties its fields. Link is treated the same way. txt returns a new
      // string, so the field's own buffer is no longer needed when the assignment runs.
      NFSe.infNFSe.ID = txt(s, "Id", NFSe.infNFSe.ID.c_str());
      for (auto [chave, campo] : {std::pair{"CodigoVerificacao", &NFSe.CodigoVerificacao},
                                  {"NfseSubstituida", &NFSe.NfseSubstituida},
                                  {"NfseSubstituidora", &NFSe.NfseSubstituidora}})
        *campo = txt(s, chave);
      NFSe.Link = txt(s, "Link", NFSe.Link.c_str());
    }
  }

  // Stands outside the section tests, so it is called for each text whether or not
  // [IdentificacaoNFSe] exists, and before [IdentificacaoRps] is read; where both set the same
  // field, the later section prevails.
  LerIniIdentificacaoNFSe(ini);

  if (const char* s = "IdentificacaoRps"; ini.HasSection(s)) {
    NFSe.SituacaoTrib = cod(s, "SituacaoTrib", "tp", &IZAZiNFSeXProvider::StrToSituacaoTrib);
    // Both spellings of the key are accepted, the newer first. The value is converted only when
    // there is one, so a text that says nothing about it leaves the field alone; a code the
    // provider does not know is refused under the newer spelling, whichever key it came from.
    const std::string trib = um(s, "TipoTributacaoRps", "TipoTributacaoRPS");
    if (!trib.empty())
      NFSe.TipoTributacaoRPS = codigo(trib, "", "[IdentificacaoRps] TipoTributacaoRps", &IZAZiNFSeXProvider::StrToTipoTributacaoRPS);
    NFSe.Situacao = inteiro(s, "Situacao");
    NFSe.Producao = cod(s, "Producao", "1", &IZAZiNFSeXProvider::StrToSimNao);
    NFSe.StatusRps = cod(s, "Status", "1", &IZAZiNFSeXProvider::StrToStatusRPS);
    NFSe.OutrasInformacoes = linhas(s, "OutrasInformacoes");
    NFSe.IdentificacaoRps.Numero = txt(s, "Numero", "0");
    NFSe.IdentificacaoRps.Serie = txt(s, "Serie", "0");
    NFSe.IdentificacaoRps.Tipo = cod(s, "Tipo", "1", &IZAZiNFSeXProvider::StrToTipoRPS);
    // A blank or absent key leaves the date the document already has. "0" is not blank: it passes
    // the test, DataIni turns it into no date, and the field is cleared.
    for (auto [chave, campo] : {std::pair{"DataEmissao", &NFSe.DataEmissao}, {"Competencia", &NFSe.Competencia},
                                {"DataEmissaoRps", &NFSe.DataEmissaoRps}, {"Vencimento", &NFSe.Vencimento},
                                {"DataPagamento", &NFSe.DataPagamento}, {"dhRecebimento", &NFSe.dhRecebimento},
                                {"DataFatoGerador", &NFSe.DataFatoGerador}})
      if (!core::trimControl(txt(s, chave)).empty()) *campo = data(s, chave);
    // Runs after the loop because it relies on DataEmissao being read already. Day number 0 is
    // treated like an empty date, so the RPS takes the issue date in both cases.
    if (NFSe.DataEmissaoRps.isEmpty() || NFSe.DataEmissaoRps.dayNumber() == 0) NFSe.DataEmissaoRps = NFSe.DataEmissao;
    NFSe.NaturezaOperacao = StrToNaturezaOperacao(txt(s, "NaturezaOperacao", "1"));
    if (ini.HasKey(s, "RegRec")) NFSe.RegRec = cod(s, "RegRec", "", StrToRegRec);
    if (ini.HasKey(s, "FrmRec")) NFSe.FrmRec = cod(s, "FrmRec", "", StrToFrmRec);
    if (ini.HasKey(s, "DeducaoMateriais")) NFSe.DeducaoMateriais = cod(s, "DeducaoMateriais", "", &IZAZiNFSeXProvider::StrToSimNao);
    NFSe.PercentualCargaTributaria = dec(s, "PercentualCargaTributaria");
    NFSe.ValorCargaTributaria = dec(s, "ValorCargaTributaria");
    NFSe.PercentualCargaTributariaMunicipal = dec(s, "PercentualCargaTributariaMunicipal");
    NFSe.ValorCargaTributariaMunicipal = dec(s, "ValorCargaTributariaMunicipal");
    NFSe.PercentualCargaTributariaEstadual = dec(s, "PercentualCargaTributariaEstadual");
    NFSe.ValorCargaTributariaEstadual = dec(s, "ValorCargaTributariaEstadual");
    NFSe.TipoNota = inteiro(s, "TipoNota");
    NFSe.EspecieDocumento = inteiro(s, "EspecieDocumento");
    NFSe.SerieTalonario = inteiro(s, "SerieTalonario");
    NFSe.FormaPagamento = inteiro(s, "FormaPagamento");
    NFSe.NumeroParcelas = inteiro(s, "NumeroParcelas");
    NFSe.id_sis_legado = inteiro(s, "id_sis_legado");
    NFSe.SeriePrestacao = txt(s, "SeriePrestacao");
    NFSe.IdentificacaoRemessa = txt(s, "IdentificacaoRemessa");
    NFSe.InformacoesComplementares = linhas(s, "InformacoesComplementares");
    NFSe.EqptoRecibo = txt(s, "EqptoRecibo");
    NFSe.TipoRecolhimento = txt(s, "TipoRecolhimento");
    NFSe.SiglaUF = txt(s, "SiglaUF");
    NFSe.verAplic = txt(s, "verAplic", "ZAZiNFSeX-1.00");
  }

  // Numero is what makes the replaced RPS exist. A section without that key is skipped, so the
  // defaults of the other fields do not suggest a replacement.
  if (const char* s = "RpsSubstituido"; ini.HasSection(s) && ini.HasKey(s, "Numero")) {
    NFSe.RpsSubstituido.Numero = txt(s, "Numero");
    NFSe.RpsSubstituido.Serie = txt(s, "Serie");
    NFSe.RpsSubstituido.Tipo = cod(s, "Tipo", "1", &IZAZiNFSeXProvider::StrToTipoRPS);
  }

  // A bare header without keys counts as no section, here and in the other blocks that test Keys.
  // Otherwise the defaults would be stored as if the text had given them, among them Sucesso =
  // true for a cancellation it never described.
  if (const char* s = "NFSeCancelamento"; ini.HasSection(s) && !ini.Keys(s).empty()) {
    NFSe.MotivoCancelamento = linhas(s, "MotivoCancelamento");
    NFSe.JustificativaCancelamento = linhas(s, "JustificativaCancelamento");
    NFSe.CodigoCancelamento = txt(s, "CodigoCancelamento");
    TIdentificacaoNfse& i = NFSe.NfseCancelamento.Pedido.IdentificacaoNfse;
    i.Numero = txt(s, "NumeroNFSe");
    i.Cnpj = txt(s, "CNPJ");
    i.InscricaoMunicipal = txt(s, "InscricaoMunicipal");
    i.CodigoMunicipio = txt(s, "CodigoMunicipio");
    NFSe.NfseCancelamento.Pedido.CodigoCancelamento = txt(s, "CodCancel");
    // A section that has keys but not this one describes a cancellation that succeeded.
    NFSe.NfseCancelamento.Sucesso = ini.ReadBool(s, "Sucesso", true);
    NFSe.NfseCancelamento.DataHora = data(s, "DataHora");
  }

  if (const char* s = "Prestador"; ini.HasSection(s)) {
    TDadosPrestador& r = NFSe.Prestador;
    // The regime belongs to the document and not to the issuer's own record, although its key
    // stands in [Prestador]. When neither spelling is present the text is "0", which codigo
    // accepts even from a provider whose table lacks it.
    NFSe.RegimeEspecialTributacao =
        codigo(um(s, "RegimeEspTrib", "Regime", "0"), "0", "[" + std::string(s) + "] RegimeEspTrib",
               &IZAZiNFSeXProvider::StrToRegimeEspecialTributacao);
    // Key and field names cross here: the key OptanteSN fills OptanteSimplesNacional, while the
    // field OptanteSN on the next line comes from the key opSimpNac, through a different table.
    // Matching them by name would exchange two separate answers.
    NFSe.OptanteSimplesNacional = cod(s, "OptanteSN", "1", &IZAZiNFSeXProvider::StrToSimNao);
    NFSe.OptanteSN = cod(s, "opSimpNac", "2", StrToOptanteSN);
    if (ini.HasKey(s, "OptanteMEISimei")) NFSe.OptanteMEISimei = cod(s, "OptanteMEISimei", "", &IZAZiNFSeXProvider::StrToSimNao);
    NFSe.DataOptanteSimplesNacional = data(s, "DataOptanteSimplesNacional");
    NFSe.IncentivadorCultural = cod(s, "IncentivadorCultural", "1", &IZAZiNFSeXProvider::StrToSimNao);
    // Tests for a value rather than for the key, so a key that is present but empty also leaves
    // the field as it was.
    if (!txt(s, "RegimeApuracaoSN").empty()) NFSe.RegimeApuracaoSN = cod(s, "RegimeApuracaoSN", "", StrToRegimeApuracaoSN);
    TIdentificacao& i = r.IdentificacaoPrestador;
    i.CpfCnpj = um(s, "CNPJCPF", "CNPJ");
    i.InscricaoMunicipal = txt(s, "InscricaoMunicipal");
    i.InscricaoEstadual = txt(s, "InscricaoEstadual");
    i.Nif = txt(s, "NIF");
    i.cNaoNIF = cod(s, "cNaoNIF", "0", StrToNaoNIF);
    i.CAEPF = txt(s, "CAEPF");
    if (ini.HasKey(s, "TipoPessoa")) i.Tipo = cod(s, "TipoPessoa", "", &IZAZiNFSeXProvider::StrToTipoPessoa);
    // An absent UF stays empty.
    r.Endereco.UF = txt(s, "UF");
    // The numeric state code is derived from the letters. No letters give 0 without a lookup, and
    // a negative answer from the lookup is raised to 0, so cUF cannot become negative.
    r.cUF = r.Endereco.UF.empty() ? 0 : std::max(0, UFtoCUF(r.Endereco.UF));
    r.crc = txt(s, "crc");
    r.crc_estado = txt(s, "crc_estado");
    r.RazaoSocial = txt(s, "RazaoSocial");
    r.NomeFantasia = txt(s, "NomeFantasia");
    r.Anexo = txt(s, "Anexo");
    r.ValorReceitaBruta = dec(s, "ValorReceitaBruta");
    r.DataInicioAtividade = data(s, "DataInicioAtividade");
    r.Endereco.TipoLogradouro = txt(s, "TipoLogradouro");
    r.Endereco.Endereco = txt(s, "Logradouro");
    r.Endereco.Numero = txt(s, "Numero");
    r.Endereco.Complemento = txt(s, "Complemento");
    r.Endereco.Bairro = txt(s, "Bairro");
    r.Endereco.CodigoMunicipio = txt(s, "CodigoMunicipio");
    r.Endereco.xMunicipio = txt(s, "xMunicipio");
    r.Endereco.CodigoPais = inteiro(s, "CodigoPais");
    r.Endereco.xPais = txt(s, "xPais");
    r.Endereco.CEP = txt(s, "CEP");
    r.Contato.DDD = txt(s, "DDD");
    r.Contato.Telefone = txt(s, "Telefone");
    r.Contato.Email = txt(s, "Email");
    r.Contato.xSite = txt(s, "xSite");
  }

  if (const char* s = "Tomador"; ini.HasSection(s) && !ini.Keys(s).empty()) {
    TDadosTomador& t = NFSe.Tomador;
    TIdentificacao& i = t.IdentificacaoTomador;
    // The type of person may come under either key, "1" when both are absent. The place in the
    // message names TipoPessoa even if the value was read from the older Tipo.
    i.Tipo = codigo(um(s, "TipoPessoa", "Tipo", "1"), "1", "[" + std::string(s) + "] TipoPessoa",
                    &IZAZiNFSeXProvider::StrToTipoPessoa);
    i.CpfCnpj = txt(s, "CNPJCPF");
    i.InscricaoMunicipal = txt(s, "InscricaoMunicipal");
    i.InscricaoEstadual = txt(s, "InscricaoEstadual");
    i.Nif = txt(s, "NIF");
    i.cNaoNIF = cod(s, "cNaoNIF", "0", StrToNaoNIF);
    i.CAEPF = txt(s, "CAEPF");
    i.DocEstrangeiro = txt(s, "DocEstrangeiro");
    t.RazaoSocial = txt(s, "RazaoSocial");
    t.NomeFantasia = txt(s, "NomeFantasia");
    // Absent keys take different defaults here, "1" for AtualizaTomador and "2" for
    // TomadorExterior. Both go through the provider's StrToSimNao, so which answer each code
    // stands for is the provider's to decide.
    t.AtualizaTomador = cod(s, "AtualizaTomador", "1", &IZAZiNFSeXProvider::StrToSimNao);
    t.TomadorExterior = cod(s, "TomadorExterior", "2", &IZAZiNFSeXProvider::StrToSimNao);
    if (ini.HasKey(s, "TomadorSubstitutoTributario"))
      t.TomadorSubstitutoTributario = cod(s, "TomadorSubstitutoTributario", "", &IZAZiNFSeXProvider::StrToSimNao);
    if (ini.HasKey(s, "EnderecoInformado"))
      t.Endereco.EnderecoInformado = cod(s, "EnderecoInformado", "", &IZAZiNFSeXProvider::StrToSimNaoOpc);
    t.Endereco.TipoLogradouro = txt(s, "TipoLogradouro");
    t.Endereco.Endereco = txt(s, "Logradouro");
    t.Endereco.Numero = txt(s, "Numero");
    t.Endereco.Complemento = txt(s, "Complemento");
    t.Endereco.PontoReferencia = txt(s, "PontoReferencia");
    t.Endereco.Bairro = txt(s, "Bairro");
    t.Endereco.TipoBairro = txt(s, "TipoBairro");
    t.Endereco.CodigoMunicipio = txt(s, "CodigoMunicipio");
    t.Endereco.xMunicipio = txt(s, "xMunicipio");
    t.Endereco.UF = txt(s, "UF");
    t.Endereco.CodigoPais = inteiro(s, "CodigoPais");
    t.Endereco.CEP = txt(s, "CEP");
    t.Endereco.xPais = txt(s, "xPais");
    t.Contato.DDD = txt(s, "DDD");
    t.Contato.TipoTelefone = txt(s, "TipoTelefone");
    t.Contato.Telefone = txt(s, "Telefone");
    t.Contato.Email = txt(s, "Email");
  }

  if (const char* s = "Intermediario"; ini.HasSection(s) && !ini.Keys(s).empty()) {
    TDadosIntermediario& m = NFSe.Intermediario;
    m.Identificacao.CpfCnpj = txt(s, "CNPJCPF");
    m.Identificacao.InscricaoMunicipal = txt(s, "InscricaoMunicipal");
    m.Identificacao.Nif = txt(s, "NIF");
    m.Identificacao.cNaoNIF = cod(s, "cNaoNIF", "0", StrToNaoNIF);
    m.Identificacao.CAEPF = txt(s, "CAEPF");
    // Optional codes are guarded by the presence of the key throughout this method: an absent one
    // keeps the model's own initial value instead of the table's answer for an empty text.
    if (ini.HasKey(s, "IssRetido")) m.IssRetido = cod(s, "IssRetido", "", &IZAZiNFSeXProvider::StrToSituacaoTributaria);
    m.RazaoSocial = txt(s, "RazaoSocial");
    m.Endereco.CodigoMunicipio = txt(s, "CodigoMunicipio");
    m.Endereco.CEP = txt(s, "CEP");
    m.Endereco.CodigoPais = inteiro(s, "CodigoPais");
    m.Endereco.xMunicipio = txt(s, "xMunicipio");
    m.Endereco.UF = txt(s, "UF");
    m.Endereco.Endereco = txt(s, "Logradouro");
    m.Endereco.Numero = txt(s, "Numero");
    m.Endereco.Complemento = txt(s, "Complemento");
    m.Endereco.Bairro = txt(s, "Bairro");
    m.Contato.Telefone = txt(s, "Telefone");
    m.Contato.Email = txt(s, "Email");
  }

  if (const char* s = "Transportadora"; ini.HasSection(s) && !ini.Keys(s).empty()) {
    TDadosTransportadora& t = NFSe.Transportadora;
    t.xNomeTrans = txt(s, "xNomeTrans");
    t.xCpfCnpjTrans = txt(s, "xCpfCnpjTrans");
    t.xInscEstTrans = txt(s, "xInscEstTrans");
    t.xPlacaTrans = txt(s, "xPlacaTrans");
    t.xEndTrans = txt(s, "xEndTrans");
    t.cMunTrans = inteiro(s, "cMunTrans");
    t.xMunTrans = txt(s, "xMunTrans");
    t.xUFTrans = txt(s, "xUFTrans");
    t.xPaisTrans = txt(s, "xPaisTrans");
    if (ini.HasKey(s, "vTipoFreteTrans")) t.vTipoFreteTrans = cod(s, "vTipoFreteTrans", "", StrToFrete);
  }

  if (const char* s = "ConstrucaoCivil"; ini.HasSection(s) && !ini.Keys(s).empty()) {
    TDadosConstrucaoCivil& c = NFSe.ConstrucaoCivil;
    c.CodigoObra = txt(s, "CodigoObra");
    c.Art = txt(s, "Art");
    c.inscImobFisc = txt(s, "inscImobFisc");
    c.nCei = txt(s, "nCei");
    c.nProj = txt(s, "nProj");
    c.nMatri = txt(s, "nMatri");
    c.nNumeroEncapsulamento = txt(s, "nNumeroEncapsulamento");
    c.Cib = inteiro(s, "Cib");
    // For this field and the next the key and the member have different names: ObrasOpcao fills
    // infobrasopcao, and TipoIdentificacaoObra fills Tipo.
    c.infobrasopcao = inteiro(s, "ObrasOpcao");
    c.Tipo = inteiro(s, "TipoIdentificacaoObra");
    c.Endereco.CEP = txt(s, "CEP");
    c.Endereco.xMunicipio = txt(s, "xMunicipio");
    c.Endereco.CodigoMunicipio = txt(s, "CodigoMunicipio");
    c.Endereco.UF = txt(s, "UF");
    c.Endereco.Endereco = txt(s, "Logradouro");
    c.Endereco.Numero = txt(s, "Numero");
    c.Endereco.Complemento = txt(s, "Complemento");
    c.Endereco.Bairro = txt(s, "Bairro");
  }

  if (const char* s = "Evento"; ini.HasSection(s) && !ini.Keys(s).empty()) {
    TEvento& e = NFSe.Servico.Evento;
    e.xNome = txt(s, "xNome");
    e.dtIni = data(s, "dtIni");
    e.dtFim = data(s, "dtFim");
    e.idAtvEvt = txt(s, "idAtvEvt");
    e.infoatividadeeventoopcao = inteiro(s, "AtividadeEventoOpcao");
    e.Endereco.CEP = txt(s, "CEP");
    e.Endereco.xMunicipio = txt(s, "xMunicipio");
    e.Endereco.CodigoMunicipio = txt(s, "CodigoMunicipio");
    e.Endereco.UF = txt(s, "UF");
    e.Endereco.Endereco = txt(s, "Logradouro");
    e.Endereco.Numero = txt(s, "Numero");
    e.Endereco.Complemento = txt(s, "Complemento");
    e.Endereco.Bairro = txt(s, "Bairro");
  }

  if (const char* s = "tribMun"; ini.HasSection(s) && !ini.Keys(s).empty()) {
    TtribMun& m = NFSe.Servico.Valores.tribMun;
    // The taxation code has the default "1" and is assigned either way, while the suspension,
    // immunity and withholding codes below are touched only when their keys exist, so that an
    // absent key does not claim one of them.
    m.tribISSQN = cod(s, "tribISSQN", "1", StrTotribISSQN);
    m.cPaisResult = inteiro(s, "cPaisResult");
    m.nBM = txt(s, "nBM");
    m.vRedBCBM = dec(s, "vRedBCBM");
    m.pRedBCBM = dec(s, "pRedBCBM");
    if (ini.HasKey(s, "tpSusp")) m.tpSusp = cod(s, "tpSusp", "", StrTotpSusp);
    m.nProcesso = txt(s, "nProcesso");
    if (ini.HasKey(s, "tpImunidade")) m.tpImunidade = cod(s, "tpImunidade", "", StrTotpImunidade);
    m.pAliq = dec(s, "pAliq");
    if (ini.HasKey(s, "tpRetISSQN")) m.tpRetISSQN = cod(s, "tpRetISSQN", "", StrTotpRetISSQN);
  }

  // Fills two places: the federal group itself and, at the end, the PIS/COFINS fields of the
  // service's values. It has to stay ahead of [Valores], which replaces those copies only with
  // keys of its own.
  if (const char* s = "tribFederal"; ini.HasSection(s) && !ini.Keys(s).empty()) {
    TValores& v = NFSe.Servico.Valores;
    TtribFed& f = v.tribFed;
    f.CST = cod(s, "CST", "", StrToCST);
    // Each entry pairs a key with a pointer to a member, and f.*campo writes the member it points
    // to, so a further amount needs one more entry. All of them are assigned; an absent key hands
    // Decimal an empty text.
    for (auto [chave, campo] : std::initializer_list<std::pair<const char*, double TtribFed::*>>{
             {"vBCPisCofins", &TtribFed::vBCPisCofins}, {"pAliqPis", &TtribFed::pAliqPis},
             {"pAliqCofins", &TtribFed::pAliqCofins}, {"vPis", &TtribFed::vPis}, {"vCofins", &TtribFed::vCofins},
             {"vRetCP", &TtribFed::vRetCP}, {"vRetIRRF", &TtribFed::vRetIRRF}, {"vRetCSLL", &TtribFed::vRetCSLL},
             {"vBCPIRRF", &TtribFed::vBCPIRRF}, {"vBCCSLL", &TtribFed::vBCCSLL}, {"vBCPCP", &TtribFed::vBCPCP}})
      f.*campo = dec(s, chave);
    if (ini.HasKey(s, "tpRetPisCofins")) f.tpRetPisCofins = cod(s, "tpRetPisCofins", "", StrTotpRetPisCofins);
    // The same key is read a second time through another table. A code therefore has to be known
    // to both StrToCST and StrToCSTPis; if either one does not know it, the text is refused.
    v.CSTPis = cod(s, "CST", "", StrToCSTPis);
    // The PIS/COFINS base is its own: the service's calculation base stays.
    v.BaseCalculoPisCofins = f.vBCPisCofins;
    // Copied from the group just read, not from the INI again, so both places hold the same rates
    // until [Valores] says otherwise.
    v.AliquotaPis = f.pAliqPis;
    v.AliquotaCofins = f.pAliqCofins;
  }

  if (const char* s = "totTrib"; ini.HasSection(s)) {
    TtotTrib& t = NFSe.Servico.Valores.totTrib;
    if (ini.HasKey(s, "indTotTrib")) t.indTotTrib = cod(s, "indTotTrib", "", StrToindTotTrib);
    t.pTotTribSN = dec(s, "pTotTribSN");
    t.pTotTribFed = dec(s, "pTotTribFed");
    t.pTotTribEst = dec(s, "pTotTribEst");
    t.pTotTribMun = dec(s, "pTotTribMun");
    t.vTotTribFed = dec(s, "vTotTribFed");
    t.vTotTribEst = dec(s, "vTotTribEst");
    t.vTotTribMun = dec(s, "vTotTribMun");
  }

  if (const char* s = "LocacaoSubLocacao"; ini.HasSection(s) && !ini.Keys(s).empty()) {
    TLocacao& l = NFSe.Servico.Locacao;
    if (ini.HasKey(s, "categ")) l.categ = cod(s, "categ", "", StrTocateg);
    if (ini.HasKey(s, "objeto")) l.objeto = cod(s, "objeto", "", StrToobjeto);
    l.extensao = txt(s, "extensao");
    l.nPostes = inteiro(s, "nPostes");
  }

  if (const char* s = "Rodoviaria"; ini.HasSection(s) && !ini.Keys(s).empty()) {
    TExplRod& r = NFSe.Servico.ExplRod;
    if (ini.HasKey(s, "categVeic")) r.categVeic = cod(s, "categVeic", "", StrTocategVeic);
    r.nEixos = inteiro(s, "nEixos");
    if (ini.HasKey(s, "rodagem")) r.rodagem = cod(s, "rodagem", "", StrTorodagem);
    r.placa = txt(s, "placa");
    r.sentido = txt(s, "sentido");
    r.codAcessoPed = txt(s, "codAcessoPed");
    r.codContrato = txt(s, "codContrato");
  }

  if (const char* s = "ComercioExterior"; ini.HasSection(s) && !ini.Keys(s).empty()) {
    TComExterior& c = NFSe.Servico.comExt;
    // The codes of this section have an empty default, so an absent key reaches its converter as
    // an empty text. codigo does not refuse that, and the field takes whatever its table gives for
    // it.
    c.mdPrestacao = cod(s, "mdPrestacao", "", StrTomdPrestacao);
    c.vincPrest = cod(s, "vincPrest", "", StrTovincPrest);
    c.tpMoeda = inteiro(s, "tpMoeda");
    c.vServMoeda = dec(s, "vServMoeda");
    c.mecAFComexP = cod(s, "mecAFComexP", "", StrTomecAFComexP);
    c.mecAFComexT = cod(s, "mecAFComexT", "", StrTomecAFComexT);
    c.movTempBens = cod(s, "movTempBens", "", StrToMovTempBens);
    c.nDI = txt(s, "nDI");
    c.nRE = txt(s, "nRE");
    c.mdic = inteiro(s, "mdic");
  }

  if (const char* s = "InformacoesComplementares"; ini.HasSection(s) && !ini.Keys(s).empty()) {
    TinfoCompl& i = NFSe.Servico.infoCompl;
    i.idDocTec = txt(s, "idDocTec");
    i.docRef = txt(s, "docRef");
    i.xInfComp = txt(s, "xInfComp");
  }

  // The reform's IBS/CBS groups of the declaration.
  LerIniDocumentos(ini);
  // INI sections are flat, but those handled inside this block depend on it: [Destinatario],
  // [Imovel], the numbered Documentos and [gIBSCBS] are read only when [IBSCBSDPS] is present too.
  if (const char* s = "IBSCBSDPS"; ini.HasSection(s)) {
    TIBSCBSDPS& r = NFSe.IBSCBS;
    r.finNFSe = StrTofinNFSe(txt(s, "finNFSe"));
    r.indFinal = StrToindFinal(txt(s, "indFinal"));
    r.cIndOp = txt(s, "cIndOp");
    r.tpOper = StrTotpOperGovNFSe(txt(s, "tpOper"));
    r.tpEnteGov = StrToTipoEnteGov(txt(s, "tpEnteGov"));
    r.indDest = StrToindDest(txt(s, "indDest"));
    r.OperExterior = StrToIndicador(txt(s, "OperExterior", "0"));
    r.OperUF = txt(s, "OperUF");
    r.OperxCidade = txt(s, "OperxCidade");
    r.ConsumoPessoal = StrToIndicador(txt(s, "ConsumoPessoal", "0"));
    r.IndOpeOne = StrToIndicador(txt(s, "IndOpeOne", "0"));
    r.IdLocalIncidencia = StrToIdLocalIncidencia(txt(s, "IdLocalIncidencia", "0"));
    // Runs through gRefNFSe01, gRefNFSe02 and so on, until the key is absent and the default "FIM"
    // comes back. If 01 and 03 are there without 02, the loop stops at n=2, semLacuna looks from
    // 03 to 99, finds 03 and refuses the text.
    for (int n = 1;; ++n) {
      char nome[32];
      std::snprintf(nome, sizeof nome, "gRefNFSe%02d", n);
      const std::string v = ini.ReadString(nome, "refNFSe", "FIM");
      if (v == "FIM") {
        semLacuna(
            n, 99, "as NFS-e referenciadas",
            [](int k) {
              char x[32];
              std::snprintf(x, sizeof x, "gRefNFSe%02d", k);
              return std::string(x);
            },
            [&](const std::string& x) { return ini.ReadString(x, "refNFSe", "FIM") != "FIM"; });
        break;
      }
      alemDoLimite("gRefNFSe", n, 99);
      r.gRefNFSe.New().refNFSe = v;
    }
    if (const char* d = "Destinatario"; ini.HasSection(d) && !ini.Keys(d).empty()) {
      TDadosdaPessoa& p2 = r.dest;
      p2.CNPJCPF = txt(d, "CNPJCPF");
      p2.NIF = txt(d, "NIF");
      p2.cNaoNIF = cod(d, "cNaoNIF", "0", StrToNaoNIF);
      p2.xNome = txt(d, "RazaoSocial");
      // Parts of the national and of the foreign address are filled from the same section without
      // choosing between them: the municipality code and CEP go to endNac, the country and the
      // city name to endExt. Whoever uses the address has to pick the right half.
      p2.ender.endNac.cMun = inteiro(d, "CodigoMunicipio");
      p2.ender.endNac.CEP = txt(d, "CEP");
      p2.ender.endExt.cPais = inteiro(d, "CodigoPais");
      p2.ender.endExt.xCidade = txt(d, "xMunicipio");
      p2.ender.UF = txt(d, "UF");
      p2.ender.xLgr = txt(d, "Logradouro");
      p2.ender.nro = txt(d, "Numero");
      p2.ender.xCpl = txt(d, "Complemento");
      p2.ender.xBairro = txt(d, "Bairro");
      p2.fone = txt(d, "Telefone");
      p2.email = txt(d, "Email");
      p2.IE = txt(d, "InscricaoEstadual");
      p2.IM = txt(d, "InscricaoMunicipal");
      p2.xPais = txt(d, "xPais");
      p2.TipoServico = txt(d, "TipoServico");
    }
    if (const char* m = "Imovel"; ini.HasSection(m) && !ini.Keys(m).empty()) {
      TDadosimovel& im = r.imovel;
      im.inscImobFisc = txt(m, "inscImobFisc");
      im.cCIB = txt(m, "cCIB");
      im.ender.CEP = txt(m, "CEP");
      im.ender.xLgr = txt(m, "Logradouro");
      im.ender.nro = txt(m, "Numero");
      im.ender.xCpl = txt(m, "Complemento");
      im.ender.xBairro = txt(m, "Bairro");
      im.ender.endExt.cEndPost = txt(m, "cEndPost");
      im.ender.endExt.xCidade = txt(m, "xCidade");
      im.ender.endExt.xEstProvReg = txt(m, "xEstProvReg");
    }
    for (int n = 1;; ++n) {
      char nome[32];
      std::snprintf(nome, sizeof nome, "Documentos%04d", n);
      // Any one of the four keys is enough for a document, since it may be an electronic one,
      // another fiscal one, a non-fiscal one or known only by its supplier. A section that has
      // just dates and amounts is no document and ends the list. The same test serves the gap
      // check, so both agree on what an item is.
      auto temDocumento = [&](const std::string& x) {
        return !txt(x.c_str(), "chaveDFe").empty() || !txt(x.c_str(), "nDocFiscal").empty() ||
               !txt(x.c_str(), "nDoc").empty() || !txt(x.c_str(), "xNome").empty();
      };
      if (!temDocumento(nome)) {
        semLacuna(
            n, 1000, "os documentos",
            [](int k) {
              char x[32];
              std::snprintf(x, sizeof x, "Documentos%04d", k);
              return std::string(x);
            },
            temDocumento);
        break;
      }
      alemDoLimite("Documentos", n, 1000);
      // Reached only after the limit check, so Documentos1000 is still stored, while
      // Documentos1001 throws before an item is added.
      TdocumentosCollectionItem& x = r.valores.gReeRepRes.documentos.New();
      x.dFeNacional.tipoChaveDFe = StrTotipoChaveDFe(txt(nome, "tipoChaveDFe"));
      x.dFeNacional.xtipoChaveDFe = txt(nome, "xTipoChaveDFe");
      x.dFeNacional.ChaveDFe = txt(nome, "chaveDFe");
      x.docFiscalOutro.cMunDocFiscal = inteiro(nome, "cMunDocFiscal");
      x.docFiscalOutro.nDocFiscal = txt(nome, "nDocFiscal");
      x.docFiscalOutro.xDocFiscal = txt(nome, "xDocFiscal");
      x.docOutro.nDoc = txt(nome, "nDoc");
      x.docOutro.xDoc = txt(nome, "xDoc");
      x.fornec.CNPJCPF = txt(nome, "CNPJCPF");
      x.fornec.NIF = txt(nome, "NIF");
      x.fornec.cNaoNIF = cod(nome, "cNaoNIF", "0", StrToNaoNIF);
      x.fornec.xNome = txt(nome, "xNome");
      x.dtEmiDoc = data(nome, "dtEmiDoc");
      x.dtCompDoc = data(nome, "dtCompDoc");
      x.tpReeRepRes = StrTotpReeRepRes(txt(nome, "tpReeRepRes"));
      x.xTpReeRepRes = txt(nome, "xTpReeRepRes");
      x.vlrReeRepRes = dec(nome, "vlrReeRepRes");
    }
    if (const char* g = "gIBSCBS"; ini.HasSection(g)) {
      TgIBSCBS& x = r.valores.trib.gIBSCBS;
      x.CST = StrToCSTIBSCBS(txt(g, "CST"));
      x.cClassTrib = txt(g, "cClassTrib");
      x.cCredPres = StrToCredPres(txt(g, "cCredPres"));
      // A group within a group: [gTribRegular] and [gDif] are looked at only when [gIBSCBS]
      // exists, and that one only under [IBSCBSDPS].
      if (const char* t = "gTribRegular"; ini.HasSection(t)) {
        x.gTribRegular.CSTReg = StrToCSTIBSCBS(txt(t, "CSTReg"));
        x.gTribRegular.cClassTribReg = txt(t, "cClassTribReg");
      }
      if (const char* t = "gDif"; ini.HasSection(t)) {
        x.gDif.pDifUF = dec(t, "pDifUF");
        x.gDif.pDifMun = dec(t, "pDifMun");
        x.gDif.pDifCBS = dec(t, "pDifCBS");
      }
    }
  }

  // The reform's IBS/CBS group of the NFS-e.
  if (const char* s = "IBSCBSNFSE"; ini.HasSection(s)) {
    TIBSCBSNfse& f = NFSe.infNFSe.IBSCBS;
    f.cLocalidadeIncid = inteiro(s, "cLocalidadeIncid");
    f.xLocalidadeIncid = txt(s, "xLocalidadeIncid");
    f.pRedutor = dec(s, "pRedutor");
    if (const char* v = "IBSCBSValoresNFSE"; ini.HasSection(v)) {
      TvaloresIBSCBS& x = f.valores;
      x.vBC = dec(v, "vBC");
      x.vCalcReeRepRes = dec(v, "vCalcReeRepRes");
      // The braces fill the group by position, in the order rate, reduction, effective rate. The
      // values are all numbers, so changing the order here, or that of the fields in the model,
      // would still compile and silently exchange them.
      x.uf = {dec(v, "pIBSUF"), dec(v, "pRedAliqUF"), dec(v, "pAliqEfetUF")};
      x.mun = {dec(v, "pIBSMun"), dec(v, "pRedAliqMun"), dec(v, "pAliqEfetMun")};
      x.fed = {dec(v, "pCBS"), dec(v, "pRedAliqCBS"), dec(v, "pAliqEfetCBS")};
    }
    if (const char* t = "TotCIBS"; ini.HasSection(t)) {
      TtotCIBS& x = f.totCIBS;
      x.vTotNF = dec(t, "vTotNF");
      // This group and the next are filled by position too, as pairs of rate and amount for the
      // state, the municipality and the CBS. The credit and total groups below follow the same
      // positional rule with two values each.
      if (const char* g = "gTribRegularNFSe"; ini.HasSection(g))
        x.gTribRegular = {dec(g, "pAliqEfeRegIBSUF"), dec(g, "vTribRegIBSUF"), dec(g, "pAliqEfeRegIBSMun"),
                          dec(g, "vTribRegIBSMun"),   dec(g, "pAliqEfeRegCBS"), dec(g, "vTribRegCBS")};
      if (const char* g = "gTribCompraGov"; ini.HasSection(g))
        x.gTribCompraGov = {dec(g, "pIBSUF"), dec(g, "vIBSUF"), dec(g, "pIBSMun"),
                            dec(g, "vIBSMun"), dec(g, "pCBS"),   dec(g, "vCBS")};
      if (const char* g = "TotgIBS"; ini.HasSection(g)) {
        x.gIBS.vIBSTot = dec(g, "vIBSTot");
        x.gIBS.gIBSCredPres = {dec(g, "pCredPresIBS"), dec(g, "vCredPresIBS")};
        x.gIBS.gIBSUFTot = {dec(g, "vDifUF"), dec(g, "vIBSUF")};
        x.gIBS.gIBSMunTot = {dec(g, "vDifMun"), dec(g, "vIBSMun")};
      }
      if (const char* g = "TotgCBS"; ini.HasSection(g)) {
        x.gCBS.vDifCBS = dec(g, "vDifCBS");
        x.gCBS.vCBS = dec(g, "vCBS");
        x.gCBS.gCBSCredPres = {dec(g, "pCredPresCBS"), dec(g, "vCredPresCBS")};
      }
    }
  }

  // The numbered lists end at the first number whose key is absent ("FIM") or empty.
  auto numerada = [&](const char* base, int digitos, const char* chave, auto&& ler) {
    for (int n = 1;; ++n) {
      char nome[32];
      // The star takes the width from digitos: "Deducoes" with 3 gives Deducoes001, and "gItemPed"
      // with 2 gives gItemPed01. A section named with other padding, such as Deducoes1, is not
      // found.
      std::snprintf(nome, sizeof nome, "%s%0*d", base, digitos, n);
      const std::string v = ini.ReadString(nome, chave, "FIM");
      if (v == "FIM" || v.empty()) {
        semLacuna(
            n, digitos == 2 ? 99 : 999, (std::string("as seções ") + base).c_str(),
            [&](int k) {
              char x[32];
              std::snprintf(x, sizeof x, "%s%0*d", base, digitos, k);
              return std::string(x);
            },
            [&](const std::string& x) {
              const std::string w = ini.ReadString(x, chave, "FIM");
              return w != "FIM" && !w.empty();
            });
        break;
      }
      alemDoLimite(base, n, digitos == 2 ? 99 : 999);
      // Called only for a section whose key has a value and whose number is within the limit, so
      // the readers below can add their item at once without testing again.
      ler(std::string(nome));
    }
  };
  // The amount to deduct is the proof of an item here: a section that has everything but
  // ValorDeduzir ends the list. Choosing another key would change which texts are accepted,
  // because the gap check uses the same one.
  numerada("Deducoes", 3, "ValorDeduzir", [&](const std::string& n) {
    TDeducaoCollectionItem& d = NFSe.Servico.Deducao.New();
    if (ini.HasKey(n, "DeducaoPor")) d.DeducaoPor = cod(n.c_str(), "DeducaoPor", "", &IZAZiNFSeXProvider::StrToDeducaoPor);
    if (ini.HasKey(n, "TipoDeducao")) d.TipoDeducao = cod(n.c_str(), "TipoDeducao", "", &IZAZiNFSeXProvider::StrToTipoDeducao);
    d.CpfCnpjReferencia = um(n.c_str(), "CNPJCPF", "CpfCnpjReferencia");
    d.NumeroNFReferencia = txt(n.c_str(), "NumeroNFReferencia");
    d.ValorTotalReferencia = dec(n.c_str(), "ValorTotalReferencia");
    d.PercentualDeduzir = dec(n.c_str(), "PercentualDeduzir");
    d.ValorDeduzir = dec(n.c_str(), "ValorDeduzir");
  });
  // The deduction and reduction documents, each with its supplier.
  for (int n = 1;; ++n) {
    // The longest list name takes 24 letters, at least four digits and the terminator, 29 bytes of
    // 40; the supplier's takes 15 of 24. The loop gets no further than n=1001, which still has
    // four digits.
    char nome[40], fornecedor[24];
    std::snprintf(nome, sizeof nome, "DocumentosDeducaoReducao%04d", n);
    // The supplier stands in a section of its own, tied to the document by the number alone:
    // Fornecedor0002 belongs to DocumentosDeducaoReducao0002.
    std::snprintf(fornecedor, sizeof fornecedor, "Fornecedor%04d", n);
    // Here the presence of the key decides, not its value: an empty tpDedRed is still an item,
    // whereas the lists read through numerada end at an empty key.
    if (!ini.HasKey(nome, "tpDedRed")) {
      semLacuna(
          n, 1000, "os documentos de dedução",
          [](int k) {
            char x[40];
            std::snprintf(x, sizeof x, "DocumentosDeducaoReducao%04d", k);
            return std::string(x);
          },
          [&](const std::string& x) { return ini.HasKey(x, "tpDedRed"); });
      break;
    }
    alemDoLimite("DocumentosDeducaoReducao", n, 1000);
    TDocDeducaoCollectionItem& d = NFSe.Servico.Valores.DocDeducao.New();
    d.chNFSe = txt(nome, "chNFSe");
    d.chNFe = txt(nome, "chNFe");
    d.nDocFisc = txt(nome, "nDocFisc");
    d.nDoc = txt(nome, "nDoc");
    d.tpDedRed = cod(nome, "tpDedRed", "", &IZAZiNFSeXProvider::StrTotpDedRed);
    d.xDescOutDed = txt(nome, "xDescOutDed");
    d.dtEmiDoc = data(nome, "dtEmiDoc");
    d.vDedutivelRedutivel = dec(nome, "vDedutivelRedutivel");
    d.vDeducaoReducao = dec(nome, "vDeducaoReducao");
    // Filled by position, like the tax groups above: the order of the three texts has to follow
    // the fields of the model, because texts put in the wrong order would still compile.
    d.NFSeMun = {txt(nome, "cMunNFSeMun"), txt(nome, "nNFSeMun"), txt(nome, "cVerifNFSeMun")};
    d.NFNFS = {txt(nome, "nNFS"), txt(nome, "modNFS"), txt(nome, "serieNFS")};
    // The key CNPJCPF is what announces a supplier. Without it the section is not read and the
    // document keeps its empty supplier.
    if (ini.HasKey(fornecedor, "CNPJCPF")) {
      TInfoPessoa& f = d.fornec;
      f.Identificacao.CpfCnpj = txt(fornecedor, "CNPJCPF");
      f.Identificacao.InscricaoMunicipal = txt(fornecedor, "InscricaoMunicipal");
      f.Identificacao.Nif = txt(fornecedor, "NIF");
      f.Identificacao.cNaoNIF = cod(fornecedor, "cNaoNIF", "0", StrToNaoNIF);
      f.Identificacao.CAEPF = txt(fornecedor, "CAEPF");
      f.RazaoSocial = txt(fornecedor, "RazaoSocial");
      f.Endereco.CEP = txt(fornecedor, "CEP");
      f.Endereco.xMunicipio = txt(fornecedor, "xMunicipio");
      f.Endereco.UF = txt(fornecedor, "UF");
      f.Endereco.Endereco = txt(fornecedor, "Logradouro");
      f.Endereco.Numero = txt(fornecedor, "Numero");
      f.Endereco.Complemento = txt(fornecedor, "Complemento");
      f.Endereco.Bairro = txt(fornecedor, "Bairro");
      f.Contato.Telefone = txt(fornecedor, "Telefone");
      f.Contato.Email = txt(fornecedor, "Email");
    }
  }
  // The only list read through numerada with two digits, so it runs from gItemPed01 to gItemPed99
  // at most.
  numerada("gItemPed", 2, "xItemPed", [&](const std::string& n) {
    NFSe.Servico.infoCompl.gItemPed.New().xItemPed = txt(n.c_str(), "xItemPed");
  });
  numerada("Impostos", 3, "Valor", [&](const std::string& n) {
    TImpostoCollectionItem& i = NFSe.Servico.Imposto.New();
    i.Codigo = inteiro(n.c_str(), "Codigo");
    i.Descricao = txt(n.c_str(), "Descricao");
    i.Aliquota = dec(n.c_str(), "Aliquota");
    i.Valor = dec(n.c_str(), "Valor");
  });
  numerada("Despesas", 3, "vDesp", [&](const std::string& n) {
    TDespesaCollectionItem& d = NFSe.Despesa.New();
    d.nItemDesp = txt(n.c_str(), "nItemDesp");
    d.xDesp = txt(n.c_str(), "xDesp");
    d.dDesp = data(n.c_str(), "dDesp");
    d.vDesp = dec(n.c_str(), "vDesp");
  });
  numerada("Quartos", 3, "CodigoInternoQuarto", [&](const std::string& n) {
    TQuartoCollectionItem& q = NFSe.Quartos.New();
    q.CodigoInternoQuarto = inteiro(n.c_str(), "CodigoInternoQuarto");
    q.QtdHospedes = inteiro(n.c_str(), "QtdHospedes");
    q.CheckIn = data(n.c_str(), "CheckIn");
    q.QtdDiarias = inteiro(n.c_str(), "QtdDiarias");
    q.ValorDiaria = dec(n.c_str(), "ValorDiaria");
  });

  // Comes after the deductions and taxes were already added to NFSe.Servico, so it must go on
  // assigning single fields; replacing the whole service object would lose those lists.
  if (const char* s = "Servico"; ini.HasSection(s)) {
    TDadosServico& v = NFSe.Servico;
    using D = TDadosServico;
    for (auto [chave, campo] : std::initializer_list<std::pair<const char*, std::string D::*>>{
             {"ItemListaServico", &D::ItemListaServico}, {"xItemListaServico", &D::xItemListaServico},
             {"CodigoCnae", &D::CodigoCnae}, {"CodigoServicoNacional", &D::CodigoServicoNacional},
             {"CodigoTributacaoMunicipio", &D::CodigoTributacaoMunicipio},
             {"xCodigoTributacaoMunicipio", &D::xCodigoTributacaoMunicipio}, {"CodigoMunicipio", &D::CodigoMunicipio},
             {"xPais", &D::xPais}, {"IdentifNaoExigibilidade", &D::IdentifNaoExigibilidade},
             {"xMunicipioIncidencia", &D::xMunicipioIncidencia}, {"NumeroProcesso", &D::NumeroProcesso},
             {"UFPrestacao", &D::UFPrestacao}, {"FonteCargaTributaria", &D::FonteCargaTributaria},
             {"CodigoNBS", &D::CodigoNBS}, {"CodigoInterContr", &D::CodigoInterContr}, {"CFPS", &D::CFPS},
             {"InfAdicional", &D::InfAdicional}, {"xFormaPagamento", &D::xFormaPagamento},
             {"cClassTrib", &D::cClassTrib}, {"INDOP", &D::INDOP}, {"CodigoNCM", &D::CodigoNCM}})
      v.*campo = txt(s, chave);
    // Although its key stands in [Servico], the description of the NBS code is kept with the
    // issued note's data and not with the service.
    NFSe.infNFSe.xNBS = txt(s, "xNBS");
    // The names the ABRASF texts give the national code, the class and the operation.
    if (!ini.HasKey(s, "CodigoServicoNacional")) v.CodigoServicoNacional = txt(s, "cTribNac");
    // These two names win over cClassTrib and INDOP when both are present, the reverse of the line
    // above, where cTribNac only stands in for an absent CodigoServicoNacional. They have to come
    // after the loop, which has already set both fields from their usual keys.
    if (ini.HasKey(s, "CClassTribReg")) v.cClassTrib = txt(s, "CClassTribReg");
    if (ini.HasKey(s, "CIndOp")) v.INDOP = txt(s, "CIndOp");
    v.Discriminacao = linhas(s, "Discriminacao");
    v.Descricao = linhas(s, "Descricao");
    // Where the service was rendered decides whether the form prints the place.
    v.MunicipioPrestacaoServico = txt(s, "MunicipioPrestacaoServico");
    // Writes to the provider's configuration, not to the document. It is set at each reading of a
    // [Servico] section, so after several texts the last one decides; a place made only of blanks
    // counts as none.
    provider_.ConfigGeral().ImprimirLocalPrestServ = !core::trimControl(v.MunicipioPrestacaoServico).empty();
    v.CodigoPais = inteiro(s, "CodigoPais");
    v.MunicipioIncidencia = inteiro(s, "MunicipioIncidencia");
    v.ExigibilidadeISS = cod(s, "ExigibilidadeISS", "1", &IZAZiNFSeXProvider::StrToExigibilidadeISS);
    if (ini.HasKey(s, "ResponsavelRetencao"))
      v.ResponsavelRetencao = cod(s, "ResponsavelRetencao", "", &IZAZiNFSeXProvider::StrToResponsavelRetencao);
    // The default differs by level: "P" for the service as a whole, "N" for each item further
    // down. The two calls look alike but cannot share one default.
    v.TipoLancamento = cod(s, "TipoLancamento", "P", StrToTipoLancamento);
    if (ini.HasKey(s, "Operacao")) v.Operacao = cod(s, "Operacao", "", StrToOperacao);
    if (ini.HasKey(s, "Tributacao")) v.Tributacao = cod(s, "Tributacao", "", &IZAZiNFSeXProvider::StrToTributacao);
    v.LocalPrestacao = cod(s, "LocalPrestacao", "1", StrToLocalPrestacao);
    v.ValorTotalRecebido = dec(s, "ValorTotalRecebido");
    v.ValorCargaTributaria = dec(s, "ValorCargaTributaria");
    v.PercentualCargaTributaria = dec(s, "PercentualCargaTributaria");
    // An absent key means true for the service, while the same key defaults to false for an item.
    v.PrestadoEmViasPublicas = ini.ReadBool(s, "PrestadoEmViasPublicas", true);
    for (auto [chave, campo] : std::initializer_list<std::pair<const char*, std::string TEndereco::*>>{
             {"Bairro", &TEndereco::Bairro}, {"CEP", &TEndereco::CEP}, {"xMunicipio", &TEndereco::xMunicipio},
             {"Complemento", &TEndereco::Complemento}, {"Logradouro", &TEndereco::Endereco},
             {"Numero", &TEndereco::Numero}, {"xPais", &TEndereco::xPais}, {"UF", &TEndereco::UF}})
      v.Endereco.*campo = txt(s, chave);
  }

  // The items: from Itens001 on, until a number has no item ("FIM"). An item numbered
  // past a missing section would be dropped without a word (a service the note then
  // lacks), so the text is refused, naming both sections. (A section there without its
  // description is the families' own end of the list, and stays so.)
  for (int n = 1;; ++n) {
    char nome[16];
    std::snprintf(nome, sizeof nome, "Itens%03d", n);
    if (FimDosItensIni(ini, nome)) {
      // The search runs only when the section itself is missing; its name does not change in the
      // loop, so that condition is settled at the first test. With Itens001 and Itens003 it stops
      // at n=2 and refuses because of 003. If Itens002 exists without a description, the body is
      // skipped and the list ends there quietly.
      for (int k = n + 1; k <= 999 && !ini.HasSection(nome); ++k) {
        char depois[16];
        std::snprintf(depois, sizeof depois, "Itens%03d", k);
        if (ini.HasSection(depois) && !FimDosItensIni(ini, depois))
          throw EZAZiException("A seção [" + std::string(depois) + "] vem depois da falta de [" + nome +
                               "]; os itens não seguem em sequência.");
      }
      break;
    }
    alemDoLimite("Itens", n, 999);
    TItemServicoCollectionItem& it = NFSe.Servico.ItemServico.New();
    it.Descricao = linhas(nome, "Descricao");
    using I = TItemServicoCollectionItem;
    // Texts are written only when their keys exist, so a new item keeps its own initial values for
    // the rest. The amounts in the next loop are assigned either way, an absent key reaching
    // Decimal as an empty text.
    for (auto [chave, campo] : std::initializer_list<std::pair<const char*, std::string I::*>>{
             {"ItemListaServico", &I::ItemListaServico}, {"xItemListaServico", &I::xItemListaServico},
             {"CodServico", &I::CodServ}, {"codLCServico", &I::CodLCServ}, {"Unidade", &I::Unidade},
             {"xJustDeducao", &I::xJustDeducao}, {"CodigoTributacaoMunicipio", &I::CodigoTributacaoMunicipio},
             {"CodigoNBS", &I::CodigoNBS}, {"xNBS", &I::xNBS}, {"CodigoInterContr", &I::CodigoInterContr},
             {"xMunicipioIncidencia", &I::xMunicipioIncidencia}, {"NumeroProcesso", &I::NumeroProcesso},
             {"InfAdicional", &I::InfAdicional}, {"CodigoServicoNacional", &I::CodigoServicoNacional},
             {"CodigoTributacaoNacional", &I::CodigoTributacaoNacional}, {"CodCNO", &I::CodCNO},
             {"xCodigoTributacaoMunicipio", &I::xCodigoTributacaoMunicipio},
             {"IdentifNaoExigibilidade", &I::IdentifNaoExigibilidade}, {"CFPS", &I::CFPS},
             {"FonteCargaTributaria", &I::FonteCargaTributaria}, {"xFormaPagamento", &I::xFormaPagamento},
             {"cClassTrib", &I::cClassTrib}, {"INDOP", &I::INDOP},
             {"DescricaoOutrasRetencoes", &I::DescricaoOutrasRetencoes}})
      if (ini.HasKey(nome, chave)) it.*campo = txt(nome, chave);
    for (auto [chave, campo] : std::initializer_list<std::pair<const char*, double I::*>>{
             {"Quantidade", &I::Quantidade}, {"ValorUnitario", &I::ValorUnitario}, {"QtdeDiaria", &I::QtdeDiaria},
             {"ValorTaxaTurismo", &I::ValorTaxaTurismo}, {"AliquotaDeducoes", &I::AliqDeducoes},
             {"ValorDeducoes", &I::ValorDeducoes}, {"AliqReducao", &I::AliqReducao}, {"ValorReducao", &I::ValorReducao},
             {"ValorISS", &I::ValorISS}, {"Aliquota", &I::Aliquota}, {"BaseCalculo", &I::BaseCalculo},
             {"DescontoIncondicionado", &I::DescontoIncondicionado}, {"DescontoCondicionado", &I::DescontoCondicionado},
             {"AliqISSST", &I::AliqISSST}, {"ValorISSST", &I::ValorISSST}, {"ValorBCCSLL", &I::ValorBCCSLL},
             {"AliqRetCSLL", &I::AliqRetCSLL}, {"ValorCSLL", &I::ValorCSLL}, {"ValorBCPIS", &I::ValorBCPIS},
             {"AliqRetPIS", &I::AliqRetPIS}, {"ValorPIS", &I::ValorPIS}, {"ValorBCCOFINS", &I::ValorBCCOFINS},
             {"AliqRetCOFINS", &I::AliqRetCOFINS}, {"ValorCOFINS", &I::ValorCOFINS}, {"ValorBCINSS", &I::ValorBCINSS},
             {"AliqRetINSS", &I::AliqRetINSS}, {"ValorINSS", &I::ValorINSS}, {"ValorBCRetIRRF", &I::ValorBCRetIRRF},
             {"AliqRetIRRF", &I::AliqRetIRRF}, {"ValorIRRF", &I::ValorIRRF}, {"ValorBCCPP", &I::ValorBCCPP},
             {"AliqRetCPP", &I::AliqRetCPP}, {"ValorCPP", &I::ValorCPP}, {"ValorISSRetido", &I::ValorISSRetido},
             {"ValorTributavel", &I::ValorTributavel}, {"TotalAproxTribServ", &I::totalAproxTribServ},
             {"PercentualCargaTributaria", &I::PercentualCargaTributaria},
             {"ValorCargaTributaria", &I::ValorCargaTributaria}, {"OutrosDescontos", &I::OutrosDescontos},
             {"ValorRepasse", &I::ValorRepasse}, {"AliquotaSN", &I::AliquotaSN},
             {"ValorLiquidoNfse", &I::ValorLiquidoNfse}, {"IrrfIndenizacao", &I::IrrfIndenizacao},
             {"RetencoesFederais", &I::RetencoesFederais}, {"ValorIPI", &I::ValorIPI},
             {"ValorInicialCobrado", &I::ValorInicialCobrado}, {"ValorFinalCobrado", &I::ValorFinalCobrado},
             {"AliqIBS", &I::AliqIBS}, {"AliqCBS", &I::AliqCBS}})
      it.*campo = dec(nome, chave);
    // The writer's ValorIss, beside the older ValorISS.
    if (ini.HasKey(nome, "ValorIss")) it.ValorISS = dec(nome, "ValorIss");
    // Either key fills both fields: the code is read once and copied to idCnae, so the two cannot
    // differ after a reading.
    it.CodigoCnae = um(nome, "CodigoCnae", "idCnae");
    it.idCnae = it.CodigoCnae;
    // dec looks up a single key, so where two spellings are possible the text is fetched with um
    // and converted here directly. The place given for a refusal is the newer key, even when the
    // older one supplied the number.
    it.ValorRecebido = leitura::Decimal(um(nome, "ValorRecebido", "ValorTotalRecebido"), "[" + std::string(nome) + "] ValorRecebido");
    // The item's total falls back to ValorServicos, the key of texts that do not carry ValorTotal.
    it.ValorTotal = leitura::Decimal(um(nome, "ValorTotal", "ValorServicos"), "[" + std::string(nome) + "] ValorTotal");
    it.CodMunPrestacao = um(nome, "CodigoMunicipio", "CodMunPrestacao");
    const std::string mun = digitsOf(it.CodMunPrestacao);
    // The text becomes a number only if it consists of digits and has at most nine of them. Nine
    // digits reach 999999999, which fits an int, so stoi cannot overflow; it would also throw on
    // an empty text. "3550308" gives 3550308, while "35-50308" gives 0 and stays readable in
    // CodMunPrestacao.
    it.CodigoMunicipio = mun == it.CodMunPrestacao && !mun.empty() && mun.size() <= 9 ? std::stoi(mun) : 0;
    it.OutrasRetencoes =
        leitura::Decimal(um(nome, "OutrasRetencoes", "ValorOutrasRetencoes"), "[" + std::string(nome) + "] OutrasRetencoes");
    it.TipoUnidade = cod(nome, "TipoUnidade", "2", StrToUnidade);
    it.Tributavel = cod(nome, "Tributavel", "1", &IZAZiNFSeXProvider::StrToSimNao);
    it.TribMunPrestador = cod(nome, "TribMunPrestador", "1", &IZAZiNFSeXProvider::StrToSimNao);
    // The same technique with pointers to yes/no members: each withholding flag changes only if
    // its key is there, and each goes through the provider's own table.
    for (auto [chave, campo] : std::initializer_list<std::pair<const char*, TnfseSimNao I::*>>{
             {"RetidoCSLL", &I::RetidoCSLL}, {"RetidoPIS", &I::RetidoPIS}, {"RetidoCOFINS", &I::RetidoCOFINS},
             {"RetidoINSS", &I::RetidoINSS}, {"RetidoIRRF", &I::RetidoIRRF}, {"RetidoCPP", &I::RetidoCPP}})
      if (ini.HasKey(nome, chave)) it.*campo = cod(nome, chave, "", &IZAZiNFSeXProvider::StrToSimNao);
    if (ini.HasKey(nome, "ResponsavelRetencao"))
      it.ResponsavelRetencao = cod(nome, "ResponsavelRetencao", "", &IZAZiNFSeXProvider::StrToResponsavelRetencao);
    it.ExigibilidadeISS = cod(nome, "ExigibilidadeISS", "1", &IZAZiNFSeXProvider::StrToExigibilidadeISS);
    it.TipoLancamento = cod(nome, "TipoLancamento", "N", StrToTipoLancamento);
    it.Operacao = cod(nome, "Operacao", "1", StrToOperacao);
    if (ini.HasKey(nome, "Tributacao")) it.Tributacao = cod(nome, "Tributacao", "", &IZAZiNFSeXProvider::StrToTributacao);
    it.LocalPrestacao = cod(nome, "LocalPrestacao", "1", StrToLocalPrestacao);
    if (ini.HasKey(nome, "ISSRetido")) it.IssRetido = cod(nome, "ISSRetido", "", &IZAZiNFSeXProvider::StrToSituacaoTributaria);
    it.CodigoPais = inteiro(nome, "CodigoPais");
    it.MunicipioIncidencia = inteiro(nome, "MunicipioIncidencia");
    it.SituacaoTributaria = inteiro(nome, "SituacaoTributaria");
    it.PrestadoEmViasPublicas = ini.ReadBool(nome, "PrestadoEmViasPublicas", false);
    char endereco[40];
    std::snprintf(endereco, sizeof endereco, "EnderecoServico%03d", n);
    // The street is what announces an address of the item's own; without the key Endereco the
    // other keys of the section are not read.
    if (ini.HasKey(endereco, "Endereco")) {
      TEndereco& e = it.Endereco;
      if (ini.HasKey(endereco, "EnderecoInformado"))
        e.EnderecoInformado = cod(endereco, "EnderecoInformado", "", &IZAZiNFSeXProvider::StrToSimNaoOpc);
      for (auto [chave, campo] : std::initializer_list<std::pair<const char*, std::string TEndereco::*>>{
               {"TipoLogradouro", &TEndereco::TipoLogradouro}, {"Endereco", &TEndereco::Endereco},
               {"Numero", &TEndereco::Numero}, {"Complemento", &TEndereco::Complemento},
               {"TipoBairro", &TEndereco::TipoBairro}, {"Bairro", &TEndereco::Bairro},
               {"CodigoMunicipio", &TEndereco::CodigoMunicipio}, {"UF", &TEndereco::UF}, {"CEP", &TEndereco::CEP},
               {"xMunicipio", &TEndereco::xMunicipio}, {"xPais", &TEndereco::xPais},
               {"PontoReferencia", &TEndereco::PontoReferencia}})
        e.*campo = txt(endereco, chave);
      e.CodigoPais = inteiro(endereco, "CodigoPais");
    }
    char deducao[24];
    std::snprintf(deducao, sizeof deducao, "DadosDeducao%03d", n);
    // Unlike the address, the deduction needs only its section. A bare header is enough to assign
    // the fields, with the kind of deduction taken from what the table gives for an empty text.
    if (ini.HasSection(deducao)) {
      TDadosDeducao& d = it.DadosDeducao;
      d.TipoDeducao = cod(deducao, "TipoDeducao", "", &IZAZiNFSeXProvider::StrToTipoDeducao);
      d.CpfCnpj = txt(deducao, "CpfCnpj");
      d.NumeroNotaFiscalReferencia = txt(deducao, "NumeroNotaFiscalReferencia");
      d.ValorTotalNotaFiscal = dec(deducao, "ValorTotalNotaFiscal");
      d.PercentualADeduzir = dec(deducao, "PercentualADeduzir");
      d.ValorADeduzir = dec(deducao, "ValorADeduzir");
    }
  }

  if (const char* s = "Valores"; ini.HasSection(s)) {
    TValores& v = NFSe.Servico.Valores;
    using V = TValores;
    // These amounts are assigned whether or not their keys exist, so a field that an earlier
    // section may already have filled must not be listed here: it would be overwritten. The
    // PIS/COFINS base and rates have a guarded loop of their own below for that reason.
    for (auto [chave, campo] : std::initializer_list<std::pair<const char*, double V::*>>{
             {"ValorServicos", &V::ValorServicos}, {"ValorDeducoes", &V::ValorDeducoes},
             {"AliquotaDeducoes", &V::AliquotaDeducoes}, {"ValorPis", &V::ValorPis},
             {"ValorCofins", &V::ValorCofins}, {"ValorInss", &V::ValorInss}, {"AliquotaInss", &V::AliquotaInss},
             {"ValorIr", &V::ValorIr}, {"AliquotaIr", &V::AliquotaIr}, {"ValorCsll", &V::ValorCsll},
             {"AliquotaCsll", &V::AliquotaCsll}, {"AliquotaCpp", &V::AliquotaCpp}, {"ValorCpp", &V::ValorCpp},
             {"valorOutrasRetencoes", &V::valorOutrasRetencoes}, {"OutrasRetencoes", &V::OutrasRetencoes},
             {"DescontoIncondicionado", &V::DescontoIncondicionado}, {"DescontoCondicionado", &V::DescontoCondicionado},
             {"OutrosDescontos", &V::OutrosDescontos}, {"ValorRepasse", &V::ValorRepasse},
             {"BaseCalculo", &V::BaseCalculo}, {"Aliquota", &V::Aliquota}, {"AliquotaSN", &V::AliquotaSN},
             {"ValorIss", &V::ValorIss}, {"ValorIssRetido", &V::ValorIssRetido},
             {"ValorLiquidoNfse", &V::ValorLiquidoNfse}, {"ValorTotalNotaFiscal", &V::ValorTotalNotaFiscal},
             {"ValorTotalTributos", &V::ValorTotalTributos}, {"IrrfIndenizacao", &V::IrrfIndenizacao},
             {"RetencoesFederais", &V::RetencoesFederais}, {"ValorRecebido", &V::ValorRecebido},
             {"totalAproxTrib", &V::totalAproxTrib}, {"ValorIPI", &V::ValorIPI},
             {"ValorInicialCobrado", &V::ValorInicialCobrado}, {"ValorFinalCobrado", &V::ValorFinalCobrado},
             {"ValorTotalRecebido", &V::ValorTotalRecebido}, {"ValorTaxaTurismo", &V::ValorTaxaTurismo},
             {"QtdeDiaria", &V::QtdeDiaria}})
      v.*campo = dec(s, chave);
    // The PIS/COFINS base and rates the federal group gave stay unless this section
    // gives its own.
    for (auto [chave, campo] : std::initializer_list<std::pair<const char*, double V::*>>{
             {"BaseCalculoPisCofins", &V::BaseCalculoPisCofins}, {"AliquotaPis", &V::AliquotaPis},
             {"AliquotaCofins", &V::AliquotaCofins}})
      if (ini.HasKey(s, chave)) v.*campo = dec(s, chave);
    // Guarded by the key, so a flag the text does not mention keeps its initial value and is not
    // decided by the table.
    for (auto [chave, campo] : std::initializer_list<std::pair<const char*, TnfseSimNao V::*>>{
             {"RetidoPis", &V::RetidoPis}, {"RetidoCofins", &V::RetidoCofins}, {"RetidoInss", &V::RetidoInss},
             {"RetidoIr", &V::RetidoIr}, {"RetidoCsll", &V::RetidoCsll}, {"RetidoCpp", &V::RetidoCpp}})
      if (ini.HasKey(s, chave)) v.*campo = cod(s, chave, "", &IZAZiNFSeXProvider::StrToSimNao);
    // [tribFederal] may have set this code from its CST already; the test keeps that value unless
    // this section brings its own.
    if (ini.HasKey(s, "CSTPis")) v.CSTPis = cod(s, "CSTPis", "", StrToCSTPis);
    if (ini.HasKey(s, "tpRetPisCofins")) v.tpRetPisCofins = cod(s, "tpRetPisCofins", "", StrTotpRetPisCofins);
    for (auto [chave, campo] : std::initializer_list<std::pair<const char*, std::string V::*>>{
             {"JustificativaDeducao", &V::JustificativaDeducao},
             {"DescricaoOutrasRetencoes", &V::DescricaoOutrasRetencoes}, {"dsImpostos", &V::dsImpostos}})
      v.*campo = txt(s, chave);
    // An absent ISSRetido means not withheld.
    v.IssRetido = ini.HasKey(s, "ISSRetido") ? cod(s, "ISSRetido", "", &IZAZiNFSeXProvider::StrToSituacaoTributaria)
                                             : TnfseSituacaoTributaria::stNormal;
    // Worked in money, not in binary fractions (0,30 less two discounts of 0,10 is 0,10).
    if (v.ValorTotalNotaFiscal == 0)
      v.ValorTotalNotaFiscal = restoDinheiro(v.ValorServicos, {v.DescontoCondicionado, v.DescontoIncondicionado});
  }
  // Called with or without a [Valores] section, and after the note's total has been worked out
  // above, so a reader that adjusts the values here starts from complete ones.
  LerIniValores(ini);

  // The values of the issued note are kept apart from those of the service read from [Valores],
  // although BaseCalculo, Aliquota, ValorIss and ValorLiquidoNfse appear in both sections.
  if (const char* s = "ValoresNFSe"; ini.HasSection(s)) {
    NFSe.ValoresNfse.BaseCalculo = dec(s, "BaseCalculo");
    NFSe.ValoresNfse.Aliquota = dec(s, "Aliquota");
    NFSe.ValoresNfse.ValorLiquidoNfse = dec(s, "ValorLiquidoNfse");
    NFSe.ValoresNfse.ValorIss = dec(s, "ValorIss");
  }

  if (const char* s = "CondicaoPagamento"; ini.HasSection(s) && !ini.Keys(s).empty()) {
    TCondicaoPagamento& c = NFSe.CondicaoPagamento;
    c.QtdParcela = inteiro(s, "QtdParcela");
    // "A_VISTA" is accepted even if the provider's table does not contain it, because codigo lets
    // the default pass; any other unknown condition refuses the text.
    c.Condicao = cod(s, "Condicao", "A_VISTA", &IZAZiNFSeXProvider::StrToCondicaoPag);
    // Absent due dates stay empty.
    c.DataVencimento = data(s, "DataVencimento");
    c.InstrucaoPagamento = linhas(s, "InstrucaoPagamento");
    c.CodigoVencimento = inteiro(s, "CodigoVencimento");
  }

  if (const char* s = "OrgaoGerador"; ini.HasSection(s) && !ini.Keys(s).empty()) {
    NFSe.OrgaoGerador.CodigoMunicipio = txt(s, "CodigoMunicipio");
    NFSe.OrgaoGerador.Uf = txt(s, "UF");
  }

  // The instalments do not depend on [CondicaoPagamento]: they are read, and added to the same
  // payment terms, even when that section is absent.
  for (int n = 1;; ++n) {
    char nome[32];
    std::snprintf(nome, sizeof nome, "Parcelas%02d", n);
    // The value is kept because it serves twice, as the sign that the instalment exists and as its
    // stored text. A section Parcelas02 without this key ends the list with no search for later
    // ones, since the loop below runs only when the whole section is missing.
    const std::string parcela = ini.ReadString(nome, "Parcela", "FIM");
    if (parcela == "FIM") {
      // An instalment past the gap would be dropped unnoticed, as an item would.
      for (int k = n + 1; k <= 99 && !ini.HasSection(nome); ++k) {
        char depois[32];
        std::snprintf(depois, sizeof depois, "Parcelas%02d", k);
        if (ini.ReadString(depois, "Parcela", "FIM") != "FIM")
          throw EZAZiException("A seção [" + std::string(depois) + "] vem depois da falta de [" + nome +
                               "]; as parcelas não seguem em sequência.");
      }
      break;
    }
    alemDoLimite("Parcelas", n, 99);
    TParcelasCollectionItem& it = NFSe.CondicaoPagamento.Parcelas.New();
    it.Parcela = parcela;
    it.DataVencimento = data(nome, "DataVencimento");
    it.Valor = dec(nome, "Valor");
    // An instalment without a condition keeps its own initial one; it does not inherit the one
    // read into the payment terms above.
    if (ini.HasKey(nome, "Condicao")) it.Condicao = cod(nome, "Condicao", "", &IZAZiNFSeXProvider::StrToCondicaoPag);
  }

  // Genericos1, 2, ... while the section exists; a text of thousands of bare sections is
  // refused whole as the numbered lists above are, and so is one past a missing number
  // (its title would be dropped unnoticed).
  for (int n = 1;; ++n) {
    // The numbers have no leading zeros here or in the Email sections: Genericos1 is found,
    // Genericos01 is not.
    const std::string nome = "Genericos" + std::to_string(n);
    if (!ini.HasSection(nome)) {
      // Here the existence of the section is the only test, both for an item and for one past the
      // gap, so even an empty Genericos5 after a missing Genericos4 refuses the text.
      for (int k = n + 1; k <= 999; ++k) {
        const std::string depois = "Genericos" + std::to_string(k);
        if (ini.HasSection(depois))
          throw EZAZiException("A seção [" + depois + "] vem depois da falta de [" + nome +
                               "]; os campos genéricos não seguem em sequência.");
      }
      break;
    }
    alemDoLimite("Genericos", n, 999);
    TGenericosCollectionItem& g = NFSe.Genericos.New();
    // Read straight from the INI, so neither the unescaping of txt nor the line-break marker
    // applies to the title and the description.
    g.Titulo = ini.ReadString(nome, "Titulo", "");
    g.Descricao = ini.ReadString(nome, "Descricao", "");
  }

  for (int n = 1;; ++n) {
    const std::string nome = "Email" + std::to_string(n);
    // The presence of the key makes the entry, so an empty emailCC still adds an item with an
    // empty address. With Email1 and Email3 the loop stops at n=2 and semLacuna refuses the text,
    // naming Email3.
    if (!ini.HasKey(nome, "emailCC")) {
      semLacuna(
          n, 999, "os e-mails", [](int k) { return "Email" + std::to_string(k); },
          [&](const std::string& x) { return ini.HasKey(x, "emailCC"); });
      break;
    }
    alemDoLimite("Email", n, 999);
    NFSe.email.New().emailCC = ini.ReadString(nome, "emailCC", "");
  }
}

}  // namespace orvane::dfe::nfse
