/*
 * Fills the NFSe model from the text in Arquivo, which may be the provider's XML or the INI
 * interchange format. LerXml looks at the root: an issued note goes through LerNfse, which hands
 * its inner declaration to LerDeclaracao, while an RPS goes to LerDeclaracao directly.
 * LerDeclaracao reads the items with LerItem, which leaves the last item's codes in FpCodCNAE and
 * FpCodLCServ for the service as a whole. LerIni is a separate path built from one lambda per
 * section group. Both entry points set quebraLinha_ first, because TrocarQuebra depends on it.
 */
#include "dfe/nfse/providers/agili/ler_xml.h"

#include <cstdio>
#include <cstdlib>

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/inifile.h"
#include "dfe/common/interchange/inivalues.h"
#include "dfe/common/leitura.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/model/dinheiro.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {

using E = TNFSeRClass::XmlElement;

// The whole text as a signed integer; 0 when it is not one.
int agiliInteiro(const std::string& texto) {
  const std::string t = core::trimControl(texto);
  // Longer texts are given up before conversion. The result 0 stands for empty, too long and not a
  // number alike, so this suits lookups where a miss is harmless; codes that must be right go
  // through leitura::Inteiro.
  if (t.empty() || t.size() > 10) return 0;
  char* fim = nullptr;
  const long v = std::strtol(t.c_str(), &fim, 10);
  // The conversion must consume the whole text: "3550308" gives 3550308 and "35a" gives 0, not 35.
  return fim && *fim == '\0' ? static_cast<int>(v) : 0;
}

// A code of the document: a whole number, maybe negative; empty reads 0, anything else
// makes the document unreadable naming the element.
int agiliCodigo(const std::string& texto, std::string_view nome) {
  const std::string t = core::trimControl(texto);
  // The sign is taken off first and put back on the result, so "-8" is read as 8 and returned as
  // -8.
  const bool menos = !t.empty() && t[0] == '-';
  // A lone minus goes on whole, so that the refusal is about the text as it came; cutting the sign
  // would leave an empty text, which reads as 0.
  if (menos && t.size() == 1) return leitura::Inteiro(t, nome);
  return menos ? -leitura::Inteiro(t.substr(1), nome) : leitura::Inteiro(t, nome);
}

// The digits as an integer (0 without digits).
long agiliDigitos(const std::string& texto) {
  const std::string d = digitsOf(texto);
  if (d.empty()) return 0;
  // Nine digits at most are converted, which fits even a 32-bit long. Of a longer text the first
  // nine count.
  return std::strtol(d.substr(0, 9).c_str(), nullptr, 10);
}

// Each step a group the document gives once: a second copy refuses it, naming the group.
E agiliFilho(E no, std::string_view a, std::string_view b = {}, std::string_view c = {}) {
  // Descends one to three levels. The walk ends at the first empty name or at the first group that
  // is missing, and in the latter case the caller gets an empty element, which tests as false.
  E e = no;
  for (std::string_view n : {a, b, c}) {
    if (!e || n.empty()) break;
    // Checked at each level before going down, since child alone would give one copy and hide the
    // other.
    leitura::Unicos(e, {n});
    e = e.child(n);
  }
  return e;
}

}  // namespace

// Brings an item code to the form "NN.NN" whatever punctuation it had: "14.01" gives 1401 and
// comes back as 14.01, and "107" is padded to 0107 and gives 01.07.
std::string TNFSeR_Agili::ItemLei116ParaLista(const std::string& texto) {
  long n = agiliDigitos(texto);
  // Fewer than three digits name an item without a subitem, so the first subitem is assumed: "7"
  // becomes 701 and ends as 07.01.
  if (n < 100) n = n * 100 + 1;
  char b[24];
  std::snprintf(b, sizeof b, "%04ld", n);
  const std::string s = b;
  // Only the first four digits count: 140101 also gives 14.01.
  return s.substr(0, 2) + "." + s.substr(2, 2);
}

// Rebuilds a seven-digit city code from a shorter one by keeping the two digits of the state and
// padding the rest to five: "35308" is split into 35 and 308 and gives 3500308. Codes of seven
// characters or more, and those too short to hold a state, come back untouched.
std::string TNFSeR_Agili::CompletarCodigoMunicipio(const std::string& codigo) {
  if (codigo.size() >= 7 || codigo.size() < 2) return codigo;
  char b[16];
  // The tail has at most four characters here, so the padding always gives five; a tail that is
  // not a number counts as 0.
  std::snprintf(b, sizeof b, "%05d", agiliInteiro(codigo.substr(2)));
  return codigo.substr(0, 2) + b;
}

std::string TNFSeR_Agili::TrocarQuebra(const std::string& s) const {
  // Without a configured break the text is kept as it is. Otherwise each occurrence becomes a
  // carriage return and line feed, the form the model holds.
  return quebraLinha_.empty() ? s : core::replaceAll(s, quebraLinha_, "\r\n");
}

bool TNFSeR_Agili::LerXml() {
  // Must come before any element is read, since LerDeclaracao and LerItem convert line breaks with
  // it.
  quebraLinha_ = provider_.ConfigGeral().QuebradeLinha;
  if (core::trimControl(Arquivo).empty()) throw EZAZiDFeException("Arquivo xml não carregado.");
  CarregarIniParamsTab();
  platform::dfe::XmlDocument d = CarregarDocumento();
  E raiz = d.root();
  if (!raiz) throw EZAZiDFeException("Arquivo xml vazio.");
  // The root says what the document is: an RPS that names the note it replaces
  // ("NfseSubstituida") is still an RPS.
  tpXML = raiz.name() == "Nfse" ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
  // The type is kept in the reader and in the model, and the two must agree.
  NFSe.tpXML = tpXML;
  if (tpXML == TtpXML::txmlNFSe) {
    LerNfse(raiz);
  } else {
    // The declaration may carry either name; the second is the one the writer produces. If neither
    // is there the model stays as it was and the reading still returns true.
    E dec = Grupo(raiz, "DeclaracaoPrestacaoServico");
    if (!dec) dec = Grupo(raiz, "InfDeclaracaoPrestacaoServico");
    if (dec) LerDeclaracao(dec);
  }
  LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
  return true;
}

void TNFSeR_Agili::LerNfse(E no) {
  // LerDeclaracao copies these two codes to the service even when the list brings no item, so
  // leftovers of a note read earlier with the same object would pass to this one.
  FpCodCNAE.clear();
  FpCodLCServ.clear();
  NFSe.Numero = Texto(no, "Numero");
  NFSe.CodigoVerificacao = Texto(no, "CodigoAutenticidade");
  NFSe.DataEmissao = DataHora(no, "DataEmissao");
  if (E s = Grupo(no, "SituacaoNfse")) {
    NFSe.Situacao = agiliCodigo(Texto(s, "Codigo"), "Codigo");
    // The situation codes of this layout are negative, hence agiliCodigo. -8 is a normal note and
    // -2 a cancelled one, the case in which the reason is read; another code stays in Situacao and
    // leaves SituacaoNfse unchanged.
    if (NFSe.Situacao == -8) {
      NFSe.SituacaoNfse = TStatusNFSe::snNormal;
    } else if (NFSe.Situacao == -2) {
      NFSe.SituacaoNfse = TStatusNFSe::snCancelado;
      NFSe.MotivoCancelamento = Texto(s, "MotivoCancelamento");
    }
  }
  if (E m = agiliFilho(no, "IdentificacaoOrgaoGerador", "Municipio")) {
    NFSe.OrgaoGerador.CodigoMunicipio = Texto(m, "CodigoMunicipioIBGE");
    NFSe.OrgaoGerador.Uf = Texto(m, "Uf");
  }
  if (E p = Grupo(no, "DadosPrestador")) {
    NFSe.Prestador.RazaoSocial = Texto(p, "RazaoSocial");
    NFSe.Prestador.NomeFantasia = Texto(p, "NomeFantasia");
    // The flag keeps the country's description for the provider; LerDeclaracao passes false for
    // the taker.
    if (E en = Grupo(p, "Endereco")) LerEndereco(en, NFSe.Prestador.Endereco, true);
    if (E c = Grupo(p, "Contato")) {
      NFSe.Prestador.Contato.Telefone = Texto(c, "Telefone");
      NFSe.Prestador.Contato.Email = Texto(c, "Email");
    }
  }
  // The part common to a note and an RPS. It does not touch NFSe.DataEmissao, so the note's own
  // date read above survives.
  if (E dec = Grupo(no, "DeclaracaoPrestacaoServico")) LerDeclaracao(dec);
  LerCampoLink();
}

// Fills an address for the provider or the taker. The city code is completed before anything else
// uses it, because the lookup of name and state needs all seven digits.
void TNFSeR_Agili::LerEndereco(E no, TEndereco& e, bool descricaoPais) {
  e.TipoLogradouro = Texto(no, "TipoLogradouro");
  e.Endereco = Texto(no, "Logradouro");
  e.Numero = Texto(no, "Numero");
  e.Complemento = Texto(no, "Complemento");
  e.Bairro = Texto(no, "Bairro");
  if (E m = Grupo(no, "Municipio")) {
    e.CodigoMunicipio = CompletarCodigoMunicipio(Texto(m, "CodigoMunicipioIBGE"));
    e.UF = Texto(m, "Uf");
  }
  std::string uf, nome;
  // The city's name comes from this lookup, not from the document's own description. An unreadable
  // code is looked up as 0.
  ObterNomeMunicipio(agiliInteiro(e.CodigoMunicipio), uf, nome);
  e.xMunicipio = nome;
  // The state given by the document wins; the one looked up only fills a gap.
  if (e.UF.empty()) e.UF = uf;
  if (E p = Grupo(no, "Pais")) {
    // Read strictly, unlike the city code above: a country code that is not a number refuses the
    // document.
    e.CodigoPais = leitura::Inteiro(Texto(p, "CodigoPaisBacen"), "CodigoPaisBacen");
    if (descricaoPais) e.xPais = Texto(p, "Descricao");
  }
  e.CEP = Texto(no, "Cep");
}

void TNFSeR_Agili::LerDeclaracao(E no) {
  if (E id = Grupo(no, "IdentificacaoPrestador")) {
    // The CNPJ is tried first for the provider and the CPF first for the taker below; the order
    // matters only if a document gave both. agiliFilho refuses a repeated "CpfCnpj" group.
    std::string doc = Texto(agiliFilho(id, "CpfCnpj"), "Cnpj");
    if (doc.empty()) doc = Texto(agiliFilho(id, "CpfCnpj"), "Cpf");
    NFSe.Prestador.IdentificacaoPrestador.CpfCnpj = doc;
    NFSe.Prestador.IdentificacaoPrestador.InscricaoMunicipal = Texto(id, "InscricaoMunicipal");
  }
  if (E rps = Grupo(no, "Rps")) {
    // Kept apart from NFSe.DataEmissao, which for an issued note holds the date of the note
    // itself.
    NFSe.DataEmissaoRps = Data(rps, "DataEmissao");
    if (E id = Grupo(rps, "IdentificacaoRps")) {
      NFSe.IdentificacaoRps.Numero = Texto(id, "Numero");
      NFSe.IdentificacaoRps.Serie = Texto(id, "Serie");
      NFSe.IdentificacaoRps.Tipo = Codigo(id, "Tipo", &IZAZiNFSeXProvider::StrToTipoRPS);
      // The same composition as in the writer, so an RPS sent and its answer end up with the same
      // ID.
      NFSe.InfID.ID = digitsOf(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
    }
  }
  if (E t = Grupo(no, "DadosTomador")) {
    TDadosTomador& tm = NFSe.Tomador;
    tm.RazaoSocial = Texto(t, "RazaoSocial");
    tm.IdentificacaoTomador.InscricaoEstadual = Texto(t, "InscricaoEstadual");
    if (E id = Grupo(t, "IdentificacaoTomador")) {
      tm.IdentificacaoTomador.InscricaoMunicipal = Texto(id, "InscricaoMunicipal");
      std::string doc = Texto(agiliFilho(id, "CpfCnpj"), "Cpf");
      if (doc.empty()) doc = Texto(agiliFilho(id, "CpfCnpj"), "Cnpj");
      tm.IdentificacaoTomador.CpfCnpj = doc;
    }
    if (E en = Grupo(t, "Endereco")) LerEndereco(en, tm.Endereco, false);
    if (E c = Grupo(t, "Contato")) {
      tm.Contato.Telefone = Texto(c, "Telefone");
      tm.Contato.Email = Texto(c, "Email");
    }
  }
  // The codes that have a group of their own change the model only when the group exists. The yes
  // or no options below are elements of the declaration and are converted without such a test.
  if (E r = Grupo(no, "RegimeEspecialTributacao"))
    NFSe.RegimeEspecialTributacao = Codigo(r, "Codigo", &IZAZiNFSeXProvider::StrToRegimeEspecialTributacao);
  NFSe.OptanteSimplesNacional = Codigo(no, "OptanteSimplesNacional", &IZAZiNFSeXProvider::StrToSimNao);
  NFSe.NfseSubstituida = Texto(no, "NfseSubstituida");
  NFSe.OptanteMEISimei = Codigo(no, "OptanteMEISimei", &IZAZiNFSeXProvider::StrToSimNao);
  TDadosServico& s = NFSe.Servico;
  if (E r = Grupo(no, "ResponsavelISSQN"))
    s.ResponsavelRetencao = Codigo(r, "Codigo", &IZAZiNFSeXProvider::StrToResponsavelRetencao);
  if (E x = Grupo(no, "ExigibilidadeISSQN"))
    s.ExigibilidadeISS = Codigo(x, "Codigo", &IZAZiNFSeXProvider::StrToExigibilidadeISS);
  // The list is the declaration's whole: a note that gets its NFS-e back does not keep
  // its items twice.
  if (E l = Grupo(no, "ListaServico")) {
    // A list longer than a note holds is refused, not kept item by item.
    const std::vector<E> itens = Repetidos(l, "DadosServico", kMaxItensServico);
    // Emptied only once the new list has been accepted, so a refused list does not cost the items
    // already held. A document without "ListaServico" keeps them as well.
    s.ItemServico.Clear();
    // Each call overwrites the two shared codes, so the order of the items decides what the
    // service receives below.
    for (E d : itens) LerItem(d);
  }
  // The activity may come under one of three names, depending on what the city chose when the note
  // was written. They are tried in turn and the first with text fills the municipal code,
  // whichever kind of code it is.
  s.CodigoTributacaoMunicipio = Texto(no, "CodigoAtividadeEconomica");
  if (s.CodigoTributacaoMunicipio.empty()) s.CodigoTributacaoMunicipio = Texto(no, "CodigoCnaeAtividadeEconomica");
  if (s.CodigoTributacaoMunicipio.empty()) s.CodigoTributacaoMunicipio = Texto(no, "ItemLei116AtividadeEconomica");
  // The service takes the codes of the last item read: after items 14.01 and 07.02 it holds 07.02.
  // This must follow the loop over the list, and the description two lines down uses the same
  // code.
  s.CodigoCnae = FpCodCNAE;
  s.ItemListaServico = FpCodLCServ;
  s.xItemListaServico = ObterDescricaoServico(FpCodLCServ);
  s.NumeroProcesso = Texto(no, "BeneficioProcesso");

  TValores& v = s.Valores;
  v.ValorServicos = Decimal(no, "ValorServicos");
  v.DescontoIncondicionado = Decimal(no, "ValorDescontos");
  v.ValorPis = Decimal(no, "ValorPis");
  v.ValorCofins = Decimal(no, "ValorCofins");
  v.ValorInss = Decimal(no, "ValorInss");
  v.ValorIr = Decimal(no, "ValorIrrf");
  v.ValorCsll = Decimal(no, "ValorCsll");
  v.valorOutrasRetencoes = Decimal(no, "ValorOutrasRetencoes");
  v.BaseCalculo = Decimal(no, "ValorBaseCalculoISSQN");
  v.Aliquota = Decimal(no, "AliquotaISSQN");
  v.ValorIss = Decimal(no, "ValorISSQNCalculado");
  // The federal withholdings are summed here because the document has no such total: PIS 6.50,
  // COFINS 30.00, INSS 0, IR 15.00 and CSLL 10.00 give 61.50. ISS and the other withholdings stay
  // out.
  v.RetencoesFederais = somaDinheiro({v.ValorPis, v.ValorCofins, v.ValorInss, v.ValorIr, v.ValorCsll});
  // The document says only yes or no, so the withheld amount is derived: the whole calculated ISS
  // or zero. ValorIss must have been read before this point.
  if (Codigo(no, "ISSQNRetido", &IZAZiNFSeXProvider::StrToSimNao) == TnfseSimNao::snSim) {
    v.IssRetido = TnfseSituacaoTributaria::stRetencao;
    v.ValorIssRetido = v.ValorIss;
  } else {
    v.IssRetido = TnfseSituacaoTributaria::stNormal;
    v.ValorIssRetido = 0;
  }
  v.ValorLiquidoNfse = Decimal(no, "ValorLiquido");
  // Services of 1000.00 with 100.00 of unconditional discount and no conditional one give 900.00.
  // The conditional discount has no element here, so what the model already holds is used.
  v.ValorTotalNotaFiscal = restoDinheiro(v.ValorServicos, {v.DescontoCondicionado, v.DescontoIncondicionado});
  NFSe.OutrasInformacoes = TrocarQuebra(Texto(no, "Observacao"));
  if (E m = Grupo(no, "MunicipioIncidencia")) {
    // The code is kept twice, as text and as a number. The numeric reading is strict and refuses a
    // document whose code is not a number; city and country stay untouched when the group is
    // missing.
    s.CodigoMunicipio = Texto(m, "CodigoMunicipioIBGE");
    s.CodigoPais = 1058;
    s.MunicipioIncidencia = leitura::Inteiro(s.CodigoMunicipio, "CodigoMunicipioIBGE");
  }
}

// Appends one item to the model and fills it in place. Besides that item it changes FpCodCNAE and
// FpCodLCServ, which LerDeclaracao reads after the last call.
void TNFSeR_Agili::LerItem(E no) {
  TItemServicoCollectionItem& it = NFSe.Servico.ItemServico.New();
  it.Descricao = TrocarQuebra(Texto(no, "Discriminacao"));
  // Assigned even when the tag is absent, so an item without a code clears the one left by the
  // item before it.
  FpCodCNAE = Texto(no, "CodigoCnae");
  FpCodLCServ = Texto(no, "ItemLei116");
  // The test keeps a missing code empty; ItemLei116ParaLista would turn it into 00.01.
  if (!FpCodLCServ.empty()) FpCodLCServ = ItemLei116ParaLista(FpCodLCServ);
  it.Quantidade = Decimal(no, "Quantidade");
  it.ValorUnitario = Decimal(no, "ValorServico");
  // The list gives the unit price and the quantity, so the line total is computed: 40.00 times 2.5
  // gives 100.00. The discount is not taken off.
  it.ValorTotal = it.ValorUnitario * it.Quantidade;
  it.DescontoIncondicionado = Decimal(no, "ValorDesconto");
  if (E pp = Grupo(no, "DadosProfissionalParceiro")) {
    TDadosProfissionalParceiro& d = it.DadosProfissionalParceiro;
    E id = Grupo(pp, "IdentificacaoProfissionalParceiro");
    // The partner's number may stand directly in the identification or inside a "CpfCnpj" group,
    // so three places are tried and the first with text is kept.
    std::string doc = Texto(id, "Cnpj");
    if (doc.empty()) doc = Texto(agiliFilho(id, "CpfCnpj"), "Cpf");
    if (doc.empty()) doc = Texto(agiliFilho(id, "CpfCnpj"), "Cnpj");
    // More than eleven characters cannot be a CPF, so the number is brought to the fourteen of a
    // CNPJ; eleven or fewer pass unchanged.
    if (doc.size() > 11) {
      doc = core::trimControl(doc);
      // A longer text is cut, and a shorter one gets back its leading zeros: the thirteen
      // characters 1234567000195 become 01234567000195.
      doc = doc.size() >= 14 ? doc.substr(0, 14) : std::string(14 - doc.size(), '0') + doc;
    }
    d.IdentificacaoParceiro.CpfCnpj = doc;
    d.IdentificacaoParceiro.InscricaoMunicipal = Texto(id, "InscricaoMunicipal");
    d.RazaoSocial = Texto(pp, "RazaoSocial");
    d.PercentualProfissionalParceiro = Decimal(pp, "PercentualProfissionalParceiro");
  }
}

// ---------------- INI interchange ----------------

bool TNFSeR_Agili::LerIni() {
  // A quick test that the text can be an INI at all: a section needs both brackets and a key needs
  // the equals sign. Without it, another kind of text would read as an INI with no sections and
  // leave the model silently unfilled.
  if (Arquivo.find('[') == std::string::npos || Arquivo.find(']') == std::string::npos ||
      Arquivo.find('=') == std::string::npos)
    throw EZAZiDFeException("String INI informada não é válida.");
  quebraLinha_ = provider_.ConfigGeral().QuebradeLinha;
  // A key given twice in a section refuses the text, naming its line.
  const TIniFile ini = TIniFile::fromText(core::isValidUtf8(Arquivo) ? Arquivo : core::cp1252ToUtf8(Arquivo), true, true);
  const IZAZiNFSeXProvider& p = provider_;
  // An absent key gives the default, which is empty unless the caller names another.
  auto txt = [&](const char* sec, const char* chave, const char* def = "") { return ini.ReadString(sec, chave, def); };
  // A code of the layout's table: an absent or empty key, or the key's default, reads
  // as the conversion gives it; any other text outside the table refuses the INI
  // naming its key, never read as the table's first value.
  auto cod = [&](const char* sec, const char* chave, const char* def, auto conv) {
    // The conversion arrives as a pointer to a provider method, so this one lambda serves every
    // code table and returns whatever enumeration that method gives.
    const std::string t = txt(sec, chave, def);
    bool lido = true;
    auto v = (p.*conv)(lido, t);
    const std::string limpo = core::trimControl(t);
    // Three cases pass: a text the table knows, a blank one, and the default itself even where the
    // city's table lacks it.
    if (!lido && !limpo.empty() && limpo != def)
      interchange::ini::unreadableCode(t, "[" + std::string(sec) + "] " + chave);
    return v;
  };
  // Takes the section as a string because the item sections are named at run time. The label, such
  // as "[Valores] Aliquota", tells the user which key holds the bad number.
  auto dec = [&](const std::string& sec, const char* chave) {
    return leitura::Decimal(ini.ReadString(sec, chave, ""), "[" + sec + "] " + chave);
  };
  // A whole number; a text that is none refuses the INI naming its key.
  auto inteiro = [&](const char* sec, const char* chave) { return interchange::ini::integerAt(ini, sec, chave, 0); };
  auto tem = [&](const char* sec) { return ini.HasSection(sec); };
  // Needs exactly NFSE in capitals. Any other text, or no key, makes the INI an RPS, and the
  // lambdas below use this to decide which keys to read.
  const bool nfse = txt("IdentificacaoNFSe", "TipoXML") == "NFSE";
  tpXML = nfse ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
  NFSe.tpXML = tpXML;

  auto lerIdentificacao = [&] {
    if (!tem("IdentificacaoNFSe")) return;
    NFSe.NfseSubstituida = txt("IdentificacaoNFSe", "NfseSubstituida");
    // The replaced note matters to an RPS as well; the keys after this line describe an issued
    // note and are read for that type alone.
    if (!nfse) return;
    NFSe.Numero = txt("IdentificacaoNFSe", "Numero");
    NFSe.CodigoVerificacao = txt("IdentificacaoNFSe", "CodigoVerificacao");
    const std::string status = txt("IdentificacaoNFSe", "StatusNFSe");
    bool ok = true;
    NFSe.SituacaoNfse = StrToStatusNFSe(ok, status);
    // A blank status is accepted with the value the conversion gave; a text outside the table
    // refuses the INI.
    if (!ok && !core::trimControl(status).empty())
      interchange::ini::unreadableCode(status, "[IdentificacaoNFSe] StatusNFSe");
    NFSe.MotivoCancelamento = txt("IdentificacaoNFSe", "MotivoCancelamento");
  };
  // Takes the address as written: unlike LerEndereco, it neither completes the city code nor looks
  // up the name or the state.
  auto lerEndereco = [&](const char* sec, TEndereco& e) {
    e.TipoLogradouro = txt(sec, "TipoLogradouro");
    e.Endereco = txt(sec, "Logradouro");
    e.Numero = txt(sec, "Numero");
    e.Complemento = txt(sec, "Complemento");
    e.Bairro = txt(sec, "Bairro");
    e.CodigoMunicipio = txt(sec, "CodigoMunicipio");
    e.xMunicipio = txt(sec, "xMunicipio");
    e.UF = txt(sec, "UF");
    e.CodigoPais = inteiro(sec, "CodigoPais");
    e.xPais = txt(sec, "xPais");
    e.CEP = txt(sec, "CEP");
  };
  auto lerNfseGrupos = [&] {
    if (tem("OrgaoGerador")) {
      NFSe.OrgaoGerador.CodigoMunicipio = txt("OrgaoGerador", "CodigoMunicipio");
      NFSe.OrgaoGerador.Uf = txt("OrgaoGerador", "UF");
    }
    // Name, address and contact share this one section, so the address lambda is given the same
    // section name.
    if (tem("DadosPrestador")) {
      TDadosPrestador& pr = NFSe.Prestador;
      pr.RazaoSocial = txt("DadosPrestador", "RazaoSocial");
      pr.NomeFantasia = txt("DadosPrestador", "NomeFantasia");
      lerEndereco("DadosPrestador", pr.Endereco);
      pr.Contato.Telefone = txt("DadosPrestador", "Telefone");
      pr.Contato.Email = txt("DadosPrestador", "Email");
    }
  };
  auto lerPrestador = [&] {
    // A missing section leaves the model as it was. Once the section exists its keys are assigned,
    // so an absent key then overwrites the field with its default or an empty text.
    if (!tem("Prestador")) return;
    NFSe.RegimeEspecialTributacao = cod("Prestador", "Regime", "0", &IZAZiNFSeXProvider::StrToRegimeEspecialTributacao);
    NFSe.OptanteSimplesNacional = cod("Prestador", "OptanteSN", "1", &IZAZiNFSeXProvider::StrToSimNao);
    NFSe.OptanteMEISimei = cod("Prestador", "OptanteMEISimei", "", &IZAZiNFSeXProvider::StrToSimNao);
    NFSe.Prestador.IdentificacaoPrestador.CpfCnpj = txt("Prestador", "CNPJ");
    NFSe.Prestador.IdentificacaoPrestador.InscricaoMunicipal = txt("Prestador", "InscricaoMunicipal");
  };
  auto lerRps = [&] {
    if (!tem("IdentificacaoRps")) return;
    NFSe.OutrasInformacoes = TrocarQuebra(txt("IdentificacaoRps", "OutrasInformacoes"));
    // Without the key the number is the text "0", not an empty one, and the same holds for the
    // series.
    NFSe.IdentificacaoRps.Numero = txt("IdentificacaoRps", "Numero", "0");
    NFSe.IdentificacaoRps.Serie = txt("IdentificacaoRps", "Serie", "0");
    NFSe.IdentificacaoRps.Tipo = cod("IdentificacaoRps", "Tipo", "1", &IZAZiNFSeXProvider::StrToTipoRPS);
    // An absent date leaves the model's date alone. The field filled is DataEmissao, the one the
    // writer puts in the RPS group, whereas the XML reader uses DataEmissaoRps.
    const std::string data = txt("IdentificacaoRps", "DataEmissao");
    // Day first, as the INI writer puts it, or year first; a text that is no date
    // refuses the INI naming its key.
    if (!data.empty()) NFSe.DataEmissao = leitura::DataResposta(data, "[IdentificacaoRps] DataEmissao");
  };
  auto lerTomador = [&] {
    if (!tem("Tomador")) return;
    TDadosTomador& t = NFSe.Tomador;
    t.IdentificacaoTomador.CpfCnpj = txt("Tomador", "CNPJCPF");
    t.IdentificacaoTomador.InscricaoMunicipal = txt("Tomador", "InscricaoMunicipal");
    t.IdentificacaoTomador.InscricaoEstadual = txt("Tomador", "InscricaoEstadual");
    t.RazaoSocial = txt("Tomador", "RazaoSocial");
    lerEndereco("Tomador", t.Endereco);
    t.Contato.Telefone = txt("Tomador", "Telefone");
    t.Contato.Email = txt("Tomador", "Email");
  };
  // Called for an RPS only; the branch for an issued note below does not read these two sections.
  auto lerIntermediarioObra = [&] {
    if (tem("Intermediario")) {
      NFSe.Intermediario.Identificacao.CpfCnpj = txt("Intermediario", "CNPJCPF");
      NFSe.Intermediario.Identificacao.InscricaoMunicipal = txt("Intermediario", "InscricaoMunicipal");
      NFSe.Intermediario.RazaoSocial = txt("Intermediario", "RazaoSocial");
    }
    if (tem("ConstrucaoCivil")) {
      NFSe.ConstrucaoCivil.CodigoObra = txt("ConstrucaoCivil", "CodigoObra");
      NFSe.ConstrucaoCivil.Art = txt("ConstrucaoCivil", "Art");
    }
  };
  auto lerServico = [&] {
    if (!tem("Servico")) return;
    TDadosServico& s = NFSe.Servico;
    s.ItemListaServico = txt("Servico", "ItemListaServico");
    s.CodigoCnae = txt("Servico", "CodigoCnae");
    s.CodigoTributacaoMunicipio = txt("Servico", "CodigoTributacaoMunicipio");
    s.ExigibilidadeISS = cod("Servico", "ExigibilidadeISS", "1", &IZAZiNFSeXProvider::StrToExigibilidadeISS);
    // An absent key gives 0, which replaces any city of incidence the model had.
    s.MunicipioIncidencia = inteiro("Servico", "MunicipioIncidencia");
    s.NumeroProcesso = txt("Servico", "NumeroProcesso");
    s.ResponsavelRetencao = cod("Servico", "ResponsavelRetencao", "", &IZAZiNFSeXProvider::StrToResponsavelRetencao);
    s.CodigoNBS = txt("Servico", "CodigoNBS");
    // The city and country of the service are read for an issued note only; an RPS leaves both
    // fields as they are.
    if (nfse) {
      s.CodigoMunicipio = txt("Servico", "CodigoMunicipio");
      s.CodigoPais = inteiro("Servico", "CodigoPais");
    }
  };
  auto lerValores = [&] {
    if (!tem("Valores")) return;
    TValores& v = NFSe.Servico.Valores;
    v.ValorServicos = dec("Valores", "ValorServicos");
    v.ValorPis = dec("Valores", "ValorPis");
    v.ValorCofins = dec("Valores", "ValorCofins");
    v.ValorInss = dec("Valores", "ValorInss");
    v.ValorIr = dec("Valores", "ValorIr");
    v.ValorCsll = dec("Valores", "ValorCsll");
    // A note that does not say its ISS is withheld has it not withheld.
    // A code outside the table would read as a withholding nobody wrote.
    v.IssRetido = ini.HasKey("Valores", "ISSRetido")
                      ? cod("Valores", "ISSRetido", "", &IZAZiNFSeXProvider::StrToSituacaoTributaria)
                      : TnfseSituacaoTributaria::stNormal;
    v.valorOutrasRetencoes = dec("Valores", "valorOutrasRetencoes");
    v.DescontoIncondicionado = dec("Valores", "DescontoIncondicionado");
    v.BaseCalculo = dec("Valores", "BaseCalculo");
    v.Aliquota = dec("Valores", "Aliquota");
    v.ValorIss = dec("Valores", "ValorIss");
    v.ValorLiquidoNfse = dec("Valores", "ValorLiquidoNfse");
  };
  auto lerItens = [&] {
    // Has no count to go by: the sections Itens001, Itens002 and so on are read until one has no
    // Descricao or has FIM in it. A gap ends the list, so with 001, 002 and 004 present two items
    // are read.
    for (int i = 1;; ++i) {
      char n[16];
      // Pads to three digits, so item 7 is looked up as Itens007; a section written as Itens7 is
      // not found.
      std::snprintf(n, sizeof n, "%03d", i);
      const std::string sec = std::string("Itens") + n;
      const std::string descricao = ini.ReadString(sec, "Descricao", "FIM");
      if (descricao == "FIM") break;
      // The sections are numbered with three digits: one past them is refused, not dropped.
      if (i > 999) throw EZAZiDFeException("A seção Itens se repete mais de 999 vezes; o leiaute admite até 999.");
      TItemServicoCollectionItem& it = NFSe.Servico.ItemServico.New();
      // The semicolon stands for a line break, because a value of an INI takes a single line. A
      // semicolon that belongs to the text is turned into a break too.
      it.Descricao = core::replaceAll(descricao, ";", "\r\n");
      it.ItemListaServico = ini.ReadString(sec, "ItemListaServico", "");
      it.CodServ = ini.ReadString(sec, "CodServico", "");
      it.CodigoCnae = ini.ReadString(sec, "CodigoCnae", "");
      it.Quantidade = dec(sec, "Quantidade");
      it.ValorUnitario = dec(sec, "ValorUnitario");
      it.DescontoIncondicionado = dec(sec, "DescontoIncondicionado");
      it.AliqIBS = dec(sec, "AliqIBS");
      it.AliqCBS = dec(sec, "AliqCBS");
      // Carries the number of the item, so DadosProssionalParceiro002 belongs to Itens002. The
      // name must keep this spelling to match the section in the text.
      const std::string parc = std::string("DadosProssionalParceiro") + n;
      if (ini.HasSection(parc)) {
        TDadosProfissionalParceiro& d = it.DadosProfissionalParceiro;
        d.IdentificacaoParceiro.CpfCnpj = ini.ReadString(parc, "CpfCnpj", "");
        d.IdentificacaoParceiro.InscricaoMunicipal = ini.ReadString(parc, "InscricaoMunicipal", "");
        d.RazaoSocial = ini.ReadString(parc, "RazaoSocial", "");
        d.PercentualProfissionalParceiro = dec(parc, "PercentualProfissionalParceiro");
      }
    }
  };

  // Each lambda fills its own part of the model from sections it checks for itself. The derived
  // amounts come last because they need what lerValores has read.
  if (nfse) {
    lerIdentificacao();
    lerNfseGrupos();
    lerPrestador();
    lerRps();
    lerTomador();
    lerItens();
    lerServico();
    lerValores();
    TValores& v = NFSe.Servico.Valores;
    // The INI is not asked for these totals. They are worked out with the same sums as in
    // LerDeclaracao, so a note gets equal figures from either format; an RPS skips this step.
    v.RetencoesFederais = somaDinheiro({v.ValorPis, v.ValorCofins, v.ValorInss, v.ValorIr, v.ValorCsll});
    // Two states are settled here. A third one keeps the withheld amount the model already had,
    // since neither the whole ISS nor zero is implied by it.
    if (v.IssRetido == TnfseSituacaoTributaria::stRetencao) v.ValorIssRetido = v.ValorIss;
    else if (v.IssRetido == TnfseSituacaoTributaria::stNormal) v.ValorIssRetido = 0;
    v.ValorTotalNotaFiscal = restoDinheiro(v.ValorServicos, {v.DescontoCondicionado, v.DescontoIncondicionado});
  } else {
    lerIdentificacao();
    lerPrestador();
    lerRps();
    lerTomador();
    lerIntermediarioObra();
    lerServico();
    lerValores();
    lerItens();
  }
  return true;
}

}  // namespace orvane::dfe::nfse
