/*
 * Builds the INI text of a service invoice (NFSe) or of its RPS/DPS from the document held in
 * memory. GerarIni makes a TNFSeIniWriter over the layout's own provider and document, and
 * GerarArquivoIni then runs the section methods in a fixed order, with hooks of the layout called
 * in between. A section method opens a named section with Abrir, and the typed helpers format a
 * value and hand it to Texto, which stores a key=value line in the section that atual_ points to;
 * a section must therefore be open before anything is written. Nothing becomes text until the end,
 * so a later write can still change an earlier line. GerarSecaoOpcional forces many optional
 * sections that lack data, and Documentar adds comment lines.
 */
#include "dfe/nfse/xml/ini_writer.h"

#include <cstdio>

#include "core/text.h"
#include "dfe/common/conversions.h"
#include "dfe/common/interchange/inivalues.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {

// Pads a day, month, hour, minute or second to two digits: 7 gives "07", 12 gives "12". Meant for
// values of zero or more, as a minus sign would end up behind the added zero.
std::string doisDigitos(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// Pads with zeros on the left up to a minimum width, never cutting: 7 with 3 digits gives "007",
// and 1000 with 3 digits stays "1000". The size test comes before the subtraction because that is
// done unsigned; for a longer number it would wrap to a huge count.
std::string comZeros(int v, int digitos) {
  std::string s = std::to_string(v);
  return s.size() < static_cast<std::size_t>(digitos) ? std::string(digitos - s.size(), '0') + s : s;
}

// Decides whether a date counts as given. Besides an empty DateTime, a day number of zero or less
// is refused, so a zero date is treated as no date by the formatting helpers and by the tests that
// decide on optional sections.
bool temData(core::DateTime d) { return !d.isEmpty() && d.dayNumber() > 0; }

}  // namespace

// Runs the export for a layout class. The work is done by a separate, local writer, so the options
// have to be copied to it by hand: an option the writer needs and that isn't set here would keep
// its default. The section list belongs to that writer and ends with this call; only the finished
// text is returned.
std::string TNFSeWClass::GerarIni() {
  TNFSeIniWriter w(provider_, NFSe);
  w.IniParams = IniParams;
  w.GerarSecaoOpcional = Opcoes.GerarTodasSecoes;
  w.Documentar = Opcoes.Documentar;
  // The writer is a TNFSeWClass too, so without this pointer GerarArquivoIni would fall back to
  // the writer's own hooks and what this layout adds would not be called. The raw pointer is good
  // enough because w dies before this object's call returns.
  w.Leiaute = this;
  return w.GerarArquivoIni();
}

TNFSeIniWriter::TNFSeIniWriter(IZAZiNFSeXProvider& provider, TNFSe& nfse) : TNFSeWClass(provider, nfse) {}

// Makes a section current, creating it at the end of the list if the name is new. Names match
// without regard to case, so opening one a second time goes on filling the first: Abrir("Evento")
// and Abrir("EVENTO") give one section, placed where it was first opened. Don't keep the returned
// reference across another Abrir, since a growing vector may move its elements.
TNFSeIniWriter::Secao& TNFSeIniWriter::Abrir(const std::string& nome) {
  for (Secao& s : secoes_)
    if (core::equalsIgnoreCase(s.nome, nome)) return *(atual_ = &s);
  // The new section starts with no lines and with dados false. atual_ is set again right after the
  // push_back because that call may reallocate the vector and leave the old pointer dangling.
  secoes_.push_back(Secao{nome, {}, false});
  return *(atual_ = &secoes_.back());
}

// Sets one key in the current section; the other typed helpers all end here. The value is first
// brought down to one line, then the key is looked for: if it exists its line is replaced,
// otherwise a new line is added. A key thus occurs once per section, and the last write wins.
// Needs a section opened by Abrir, since atual_ is used without a test.
void TNFSeIniWriter::Texto(const char* chave, const std::string& valor) {
  // A line break would end the value and begin a line of its own.
  std::string v = core::replaceAll(valor, "\r\n", "\n");
  // The order of the replacements matters. The pair is folded to a single line feed first, so that
  // "a\r\nb" gets one marker between a and b; were lone carriage returns handled first, the same
  // break would count twice.
  v = core::replaceAll(v, "\r", "\n");
  // By now each break is a single line feed, whichever form it came in, so one replacement puts in
  // the provider's configured marker. With a marker of "|", the text "a\nb" becomes "a|b".
  v = core::replaceAll(v, "\n", provider_.ConfigGeral().QuebradeLinha);
  // A provider whose marker is a line break itself keeps it as the "\x0D\x0A"
  // escape, which the reader turns back: written bare, every line after the
  // first would be a line of no key, and lost.
  if (v.find_first_of("\r\n") != std::string::npos) v = interchange::ini::escaped(v);
  // The equals sign is part of what is compared, so that a key which begins like another isn't
  // taken for it: "CST=" doesn't match the line "CSTReg=...".
  const std::string prefixo = std::string(chave) + "=";
  for (std::string& l : atual_->linhas)
    if (l.size() >= prefixo.size() && core::equalsIgnoreCase(l.substr(0, prefixo.size()), prefixo)) {
      // The line keeps its position but takes the new spelling of the key: writing "numero" over
      // "Numero=1" with the value 2 leaves "numero=2" in the same place. This is how a layout hook
      // can override a value already written. dados needs no change here, as it was set when the
      // key was first added.
      l = prefixo + v;
      return;
    }
  atual_->linhas.push_back(prefixo + v);
  // Marks the section as holding a real key, not just comments. GerarArquivoIni reads this to
  // decide on the empty line after the section.
  atual_->dados = true;
}

void TNFSeIniWriter::Inteiro(const char* chave, long long valor) { Texto(chave, std::to_string(valor)); }
// Passes a comma as the separator, whatever the locale of the process. Zero is written like any
// other amount; a caller that wants the key left out for zero has to test before calling.
void TNFSeIniWriter::Numero(const char* chave, double valor) { Texto(chave, core::formatDouble(valor, ',')); }
// Writes "1" or "0" directly. Fields of type TnfseSimNao don't come through here but through the
// provider's SimNaoToStr, which may follow that provider's own codes.
void TNFSeIniWriter::Booleano(const char* chave, bool valor) { Texto(chave, valor ? "1" : "0"); }

// Writes day/month/year, so 5 March 2024 becomes "05/03/2024". A missing date still writes the
// key, with an empty value, and any time of day is dropped; use DataHora where the time matters.
void TNFSeIniWriter::Data(const char* chave, core::DateTime valor) {
  if (!temData(valor)) return Texto(chave, "");
  const core::CivilDateTime c = valor.civil();
  Texto(chave, doisDigitos(c.day) + "/" + doisDigitos(c.month) + "/" + std::to_string(c.year));
}

// Like Data, with the time added when there is one: 5 March 2024 at 14:07 gives "05/03/2024
// 14:07:00".
void TNFSeIniWriter::DataHora(const char* chave, core::DateTime valor) {
  if (!temData(valor)) return Texto(chave, "");
  const core::CivilDateTime c = valor.civil();
  std::string t = doisDigitos(c.day) + "/" + doisDigitos(c.month) + "/" + std::to_string(c.year);
  // A time of exactly midnight is taken as no time, and the date stands alone. A single part other
  // than zero is enough to write all three, so 00:00:05 is kept as "00:00:05".
  if (c.hour || c.minute || c.second)
    t += " " + doisDigitos(c.hour) + ":" + doisDigitos(c.minute) + ":" + doisDigitos(c.second);
  Texto(chave, t);
}

// Adds a comment line to the current section when Documentar is on. It shares the list with the
// keys, so it comes out where it was called: call it before the keys it explains. It leaves dados
// alone, which is what lets GerarArquivoIni tell a section of comments from one with data.
void TNFSeIniWriter::Nota(const std::string& texto) {
  if (Documentar) atual_->linhas.push_back("; " + texto);
}

// Section methods call this before testing for data. With Documentar on, an optional section
// without data therefore still shows up as its heading and this comment; with it off, the section
// stays empty and is left out.
void TNFSeIniWriter::Opcional(const std::string& frase) { Nota("Seção Opcional que contem dados " + frase); }

// Explains the numbering of a family of sections. The last index and the width are formatted
// alike, so (999, 3) reads "001" to "999" and (1000, 4) reads "0001" to "1000". This is text for
// the reader and sets no limit on the loops; keep both numbers in step with the comZeros width
// used for the section names.
void TNFSeIniWriter::NotaIndice(int ultimo, int digitos) {
  Nota("O Indice varia de " + comZeros(1, digitos) + " até " + comZeros(ultimo, digitos) + ", deve ser informado com " +
       std::to_string(digitos) + " digito(s).");
}

// Builds the whole document and returns it as text. The call order below is the order of the
// sections in the result, because Abrir appends a new name at the end of the list.
std::string TNFSeIniWriter::GerarArquivoIni() {
  // Clearing makes a second run start afresh, but it also leaves atual_ pointing at nothing
  // usable. GerarIdentificacaoNFSe comes first and opens a section at once, which makes the
  // pointer good again before a hook or a helper can use it.
  secoes_.clear();
  // Room for the usual number of sections up front, to spare reallocations. It isn't a limit: a
  // document with many items goes beyond 64 and the vector grows.
  secoes_.reserve(64);
  const bool rps = NFSe.tpXML == TtpXML::txmlRPS;
  // The layout supplies the hooks; a writer used on its own, with no Leiaute set, calls its own.
  TNFSeWClass& leiaute = Leiaute ? *Leiaute : *this;
  // Hooks see the writer through this interface, so what they write goes into the same section
  // list and follows the same rules as here, including replacement of a key already present.
  TNFSeIniSaida& saida = *this;
  GerarIdentificacaoNFSe();
  // Called right after the generic part of the section, so that the layout can add keys or change
  // those just written. Moved before it, the generic values would overwrite the layout's.
  leiaute.GerarIniIdentificacaoNFSe(saida);
  // Issuer, invoice totals and cancellation are written for an issued invoice and skipped for an
  // RPS, as is the issuing body further down.
  if (!rps) {
    GerarEmitente();
    GerarValoresNFSe();
    leiaute.GerarIniValoresNFSe(saida);
    GerarNFSeCancelamento();
  }
  GerarIdentificacaoRps();
  GerarNFSeSubstituicao();
  GerarRpsSubstituido();
  GerarPrestador();
  GerarTomador();
  GerarIntermediario();
  GerarItens();
  if (!rps) GerarOrgaoGerador();
  GerarDocumentosDeducao();
  GerarTributos();
  GerarDeducoes();
  GerarGruposDoServico();
  GerarConstrucaoCivil();
  GerarEvento();
  GerarInformacoesComplementares();
  // Runs between two section methods. Whatever section the hook leaves open does no harm, because
  // the section methods open one of their own before they write.
  leiaute.GerarIniDocumentos(saida);
  GerarReforma();
  GerarListasDeFamilias();
  GerarEmail();
  GerarTransportadora();
  GerarCondicaoPagamento();
  GerarParcelas();
  // Only now do the stored lines become text. Until here a section can be reopened and its keys
  // replaced, so nothing should write to secoes_ after this loop has begun.
  std::string texto;
  for (const Secao& s : secoes_) {
    // A section that received nothing (an optional one without data) is not written.
    if (s.linhas.empty()) continue;
    texto += "[" + s.nome + "]\n";
    for (const std::string& l : s.linhas) texto += l + "\n";
    // A section with data ends with one empty line; a comment-only one does not.
    if (s.dados) texto += "\n";
  }
  return texto;
}

// For an RPS the section holds TipoXML and nothing more from here; the other keys belong to an
// issued invoice. Values come from two levels, the document itself and its infNFSe part, so Numero
// and nNFSe are separate fields and may differ.
void TNFSeIniWriter::GerarIdentificacaoNFSe() {
  Abrir("IdentificacaoNFSe");
  Nota("RPS ou DPS = Recibo ou Declaração; NFSE = Nota Fiscal");
  if (NFSe.tpXML == TtpXML::txmlRPS) {
    Texto("TipoXML", "RPS");
    return;
  }
  const TinfNFSe& i = NFSe.infNFSe;
  Texto("TipoXML", "NFSE");
  Texto("Numero", NFSe.Numero);
  Texto("NumeroLote", NFSe.NumeroLote);
  Texto("StatusNFSe", StatusNFSeToStr(NFSe.SituacaoNfse));
  // Some keys of this section are left out when empty, such as this one and the two on
  // substitution, while the others are written even without a value. A reader can't take a missing
  // key as a sign of a broken file.
  if (!NFSe.CodigoVerificacao.empty()) Texto("CodigoVerificacao", NFSe.CodigoVerificacao);
  Texto("Id", i.ID);
  Texto("xLocEmi", i.xLocEmi);
  Texto("xLocPrestacao", i.xLocPrestacao);
  Texto("nNFSe", i.nNFSe);
  Inteiro("cLocIncid", i.cLocIncid);
  Texto("xLocIncid", i.xLocIncid);
  Texto("xTribNac", i.xTribNac);
  Texto("xTribMun", i.xTribMun);
  Texto("xNBS", i.xNBS);
  Texto("verAplic", i.verAplic);
  Texto("ambGer", ambGerToStr(i.ambGer));
  Texto("tpEmis", tpEmisToStr(i.tpEmis));
  Texto("procEmi", procEmiToStr(i.procEmi));
  Inteiro("cStat", i.cStat);
  DataHora("dhProc", i.dhProc);
  Texto("nDFSe", i.nDFSe);
  if (!NFSe.NfseSubstituida.empty()) Texto("NfseSubstituida", NFSe.NfseSubstituida);
  if (!NFSe.NfseSubstituidora.empty()) Texto("NfseSubstituidora", NFSe.NfseSubstituidora);
  Numero("ValorCredito", NFSe.ValorCredito);
  Texto("ChaveAcesso", NFSe.ChaveAcesso);
  Texto("Link", NFSe.Link);
  Texto("DescricaoCodigoTributacaoMunicipio", NFSe.DescricaoCodigoTributacaoMunicipio);
  Texto("refNF", NFSe.refNF);
  Texto("TipoEmissao", TipoEmissaoToStr(NFSe.TipoEmissao));
  Texto("EmpreitadaGlobal", EmpreitadaGlobalToStr(NFSe.EmpreitadaGlobal));
  Texto("ModeloNFSe", NFSe.ModeloNFSe);
  Texto("Canhoto", CanhotoToStr(NFSe.Canhoto));
  // The signature is tested after trimming, so one made of blanks or control characters counts as
  // none, but the value itself is written untrimmed.
  if (!core::trimControl(NFSe.Assinatura).empty()) Texto("Assinatura", NFSe.Assinatura);
  Texto("Transacao", provider_.SimNaoToStr(NFSe.Transacao));
}

// Takes the issuer from the issued part of the document, infNFSe.emit, and not from Prestador,
// which has a section of its own. Written without a test for data, but called for an issued
// invoice only.
void TNFSeIniWriter::GerarEmitente() {
  const TDadosPessoa& e = NFSe.infNFSe.emit;
  Abrir("Emitente");
  Texto("CNPJCPF", e.Identificacao.CpfCnpj);
  Texto("InscricaoMunicipal", e.Identificacao.InscricaoMunicipal);
  Texto("RazaoSocial", e.RazaoSocial);
  Texto("NomeFantasia", e.NomeFantasia);
  Texto("Logradouro", e.Endereco.Endereco);
  Texto("Numero", e.Endereco.Numero);
  Texto("Complemento", e.Endereco.Complemento);
  Texto("Bairro", e.Endereco.Bairro);
  Texto("CodigoMunicipio", e.Endereco.CodigoMunicipio);
  Texto("CEP", e.Endereco.CEP);
  Texto("xMunicipio", e.Endereco.xMunicipio);
  Texto("UF", e.Endereco.UF);
  Texto("Telefone", e.Contato.Telefone);
  Texto("Email", e.Contato.Email);
}

// Puts two value groups of the same type into one section. v, from the document, fills
// BaseCalculo, Aliquota, ValorIss and ValorLiquidoNfse; n, from infNFSe, fills vBC, pAliqAplic,
// vISSQN and vLiq from its members of the same names. Since both are TValoresNfse, swapping them
// compiles and silently exchanges the figures.
void TNFSeIniWriter::GerarValoresNFSe() {
  const TValoresNfse& v = NFSe.ValoresNfse;
  const TValoresNfse& n = NFSe.infNFSe.valores;
  Abrir("ValoresNFSe");
  Numero("BaseCalculo", v.BaseCalculo);
  Numero("Aliquota", v.Aliquota);
  Numero("ValorLiquidoNfse", v.ValorLiquidoNfse);
  Numero("ValorIss", v.ValorIss);
  Numero("vCalcDR", n.vCalcDR);
  Texto("tpBM", n.tpBM);
  Numero("vCalcBM", n.vCalcBM);
  Numero("vBC", n.BaseCalculo);
  Numero("pAliqAplic", n.Aliquota);
  Numero("vISSQN", n.ValorIss);
  Numero("vLiq", n.ValorLiquidoNfse);
  Numero("vTotalRet", n.vTotalRet);
  Texto("xOutInf", NFSe.OutrasInformacoes);
}

// Filled when there is a cancellation date or a reason that isn't blank; either is enough. The
// other fields don't count: a document with a CodigoCancelamento but neither of the two gets no
// keys here unless GerarSecaoOpcional is on.
void TNFSeIniWriter::GerarNFSeCancelamento() {
  const TConfirmacaoCancelamento& c = NFSe.NfseCancelamento;
  Abrir("NFSeCancelamento");
  Opcional("da NFSe Cancelamento.");
  if (!temData(c.DataHora) && core::trimControl(NFSe.MotivoCancelamento).empty() && !GerarSecaoOpcional) return;
  Texto("MotivoCancelamento", NFSe.MotivoCancelamento);
  Texto("JustificativaCancelamento", NFSe.JustificativaCancelamento);
  Texto("CodigoCancelamento", NFSe.CodigoCancelamento);
  Texto("NumeroNFSe", c.Pedido.IdentificacaoNfse.Numero);
  Texto("CNPJ", c.Pedido.IdentificacaoNfse.Cnpj);
  Texto("InscricaoMunicipal", c.Pedido.IdentificacaoNfse.InscricaoMunicipal);
  Texto("CodigoMunicipio", c.Pedido.IdentificacaoNfse.CodigoMunicipio);
  // The code inside the cancellation request, kept under a key of its own beside
  // CodigoCancelamento, which comes from the document. Sharing one key would make the second write
  // replace the first.
  Texto("CodCancel", c.Pedido.CodigoCancelamento);
  Booleano("Sucesso", c.Sucesso);
  DataHora("DataHora", c.DataHora);
}

// Written for both document types and without a test for data, as an invoice still carries the RPS
// it came from. Enumerations go partly through provider_, whose codes can depend on the provider,
// and partly through free functions, which get no provider; keep each field with its own
// converter.
void TNFSeIniWriter::GerarIdentificacaoRps() {
  Abrir("IdentificacaoRps");
  Texto("Numero", NFSe.IdentificacaoRps.Numero);
  Texto("Serie", NFSe.IdentificacaoRps.Serie);
  DataHora("DataEmissaoRPS", NFSe.DataEmissaoRps);
  // Uses DataHora like the issue date above, so a time of day is kept if there is one, whereas
  // Vencimento and DataPagamento further down are written as plain dates.
  DataHora("Competencia", NFSe.Competencia);
  Texto("verAplic", NFSe.verAplic);
  Texto("tpEmit", tpEmitToStr(NFSe.tpEmit));
  Texto("cMotivoEmisTI", cMotivoEmisTIToStr(NFSe.cMotivoEmisTI));
  Texto("cLocEmi", NFSe.cLocEmi);
  Texto("SituacaoTrib", provider_.SituacaoTribToStr(NFSe.SituacaoTrib));
  Texto("Producao", provider_.SimNaoToStr(NFSe.Producao));
  Texto("Status", provider_.StatusRPSToStr(NFSe.StatusRps));
  Texto("OutrasInformacoes", NFSe.OutrasInformacoes);
  Texto("TipoTributacaoRps", provider_.TipoTributacaoRPSToStr(NFSe.TipoTributacaoRPS));
  Texto("TipoRecolhimento", NFSe.TipoRecolhimento);
  Texto("SeriePrestacao", NFSe.SeriePrestacao);
  Texto("IdentificacaoRemessa", NFSe.IdentificacaoRemessa);
  Texto("Tipo", provider_.TipoRPSToStr(NFSe.IdentificacaoRps.Tipo));
  // Zero dates are written empty, never as today.
  Data("Vencimento", NFSe.Vencimento);
  Data("DataPagamento", NFSe.DataPagamento);
  DataHora("dhRecebimento", NFSe.dhRecebimento);
  Texto("NaturezaOperacao", NaturezaOperacaoToStr(NFSe.NaturezaOperacao));
  Numero("PercentualCargaTributariaMunicipal", NFSe.PercentualCargaTributariaMunicipal);
  Numero("ValorCargaTributariaMunicipal", NFSe.ValorCargaTributariaMunicipal);
  Numero("PercentualCargaTributariaEstadual", NFSe.PercentualCargaTributariaEstadual);
  Numero("ValorCargaTributariaEstadual", NFSe.ValorCargaTributariaEstadual);
  Texto("RegRec", RegRecToStr(NFSe.RegRec));
  Texto("FrmRec", FrmRecToStr(NFSe.FrmRec));
  Texto("InformacoesComplementares", NFSe.InformacoesComplementares);
  Inteiro("Situacao", NFSe.Situacao);
  Texto("EqptoRecibo", NFSe.EqptoRecibo);
  Inteiro("TipoNota", NFSe.TipoNota);
  Texto("SiglaUF", NFSe.SiglaUF);
  Inteiro("EspecieDocumento", NFSe.EspecieDocumento);
  Inteiro("SerieTalonario", NFSe.SerieTalonario);
  Inteiro("FormaPagamento", NFSe.FormaPagamento);
  Inteiro("NumeroParcelas", NFSe.NumeroParcelas);
  Inteiro("id_sis_legado", NFSe.id_sis_legado);
  Texto("DeducaoMateriais", provider_.SimNaoToStr(NFSe.DeducaoMateriais));
}

// The key of the replaced invoice decides alone, and blanks don't count. A reason or a motive text
// without that key fills nothing unless GerarSecaoOpcional is on.
void TNFSeIniWriter::GerarNFSeSubstituicao() {
  Abrir("NFSeSubstituicao");
  Opcional("da NFSe Substituição.");
  if (core::trimControl(NFSe.subst.chSubstda).empty() && !GerarSecaoOpcional) return;
  Texto("chSubstda", NFSe.subst.chSubstda);
  Texto("cMotivo", cMotivoToStr(NFSe.subst.cMotivo));
  Texto("xMotivo", NFSe.subst.xMotivo);
}

// The number decides alone. It is tested untrimmed, unlike the key in GerarNFSeSubstituicao, so a
// number made of blanks counts as given.
void TNFSeIniWriter::GerarRpsSubstituido() {
  Abrir("RpsSubstituido");
  Opcional("do RPS/DPS Substituido.");
  if (NFSe.RpsSubstituido.Numero.empty() && !GerarSecaoOpcional) return;
  Texto("Numero", NFSe.RpsSubstituido.Numero);
  Texto("Serie", NFSe.RpsSubstituido.Serie);
  Texto("Tipo", provider_.TipoRPSToStr(NFSe.RpsSubstituido.Tipo));
}

// The service provider, written without a test for data and for both document types. Besides the
// person's own data, the section takes in tax regime fields that sit directly on the document,
// such as OptanteSN and RegimeEspecialTributacao.
void TNFSeIniWriter::GerarPrestador() {
  const TDadosPrestador& p = NFSe.Prestador;
  const TIdentificacao& i = p.IdentificacaoPrestador;
  Abrir("Prestador");
  Nota("1=PF Nao Identificada; 2=PF; 3=PJ do Municipio; 4=PJ fora Municipio; 5=PJ fora Pais");
  Texto("TipoPessoa", provider_.TipoPessoaToStr(i.Tipo));
  Texto("CNPJCPF", i.CpfCnpj);
  Texto("InscricaoMunicipal", i.InscricaoMunicipal);
  Texto("InscricaoEstadual", i.InscricaoEstadual);
  Texto("NIF", i.Nif);
  Texto("cNaoNIF", NaoNIFToStr(i.cNaoNIF));
  Texto("CAEPF", i.CAEPF);
  Texto("RazaoSocial", p.RazaoSocial);
  Texto("NomeFantasia", p.NomeFantasia);
  Texto("TipoLogradouro", p.Endereco.TipoLogradouro);
  Texto("CodigoMunicipio", p.Endereco.CodigoMunicipio);
  Texto("CEP", p.Endereco.CEP);
  Inteiro("CodigoPais", p.Endereco.CodigoPais);
  Texto("xPais", p.Endereco.xPais);
  Texto("xMunicipio", p.Endereco.xMunicipio);
  Texto("UF", p.Endereco.UF);
  Texto("Logradouro", p.Endereco.Endereco);
  Texto("Numero", p.Endereco.Numero);
  Texto("Complemento", p.Endereco.Complemento);
  Texto("Bairro", p.Endereco.Bairro);
  Texto("DDD", p.Contato.DDD);
  Texto("Telefone", p.Contato.Telefone);
  Texto("Email", p.Contato.Email);
  Texto("xSite", p.Contato.xSite);
  Nota("1=Nao Optante; 2=OptanteMEI; 3 =Optante MEEPP");
  // Two separate fields with similar names. opSimpNac has the three values listed in the comment
  // line above it and comes from NFSe.OptanteSN, while the key OptanteSN is a yes/no taken from
  // OptanteSimplesNacional.
  Texto("opSimpNac", OptanteSNToStr(NFSe.OptanteSN));
  Texto("OptanteSN", provider_.SimNaoToStr(NFSe.OptanteSimplesNacional));
  Texto("OptanteMEISimei", provider_.SimNaoToStr(NFSe.OptanteMEISimei));
  Texto("RegimeApuracaoSN", RegimeApuracaoSNToStr(NFSe.RegimeApuracaoSN));
  Texto("RegimeEspTrib", provider_.RegimeEspecialTributacaoToStr(NFSe.RegimeEspecialTributacao));
  // Here a missing date leaves the key out. Without the test, DataHora would write the key with an
  // empty value; the same goes for DataInicioAtividade at the end of the section.
  if (temData(NFSe.DataOptanteSimplesNacional)) DataHora("DataOptanteSimplesNacional", NFSe.DataOptanteSimplesNacional);
  Texto("crc", p.crc);
  Texto("crc_estado", p.crc_estado);
  Texto("IncentivadorCultural", provider_.SimNaoToStr(NFSe.IncentivadorCultural));
  if (!p.Anexo.empty()) Texto("Anexo", p.Anexo);
  if (p.ValorReceitaBruta > 0) Numero("ValorReceitaBruta", p.ValorReceitaBruta);
  if (temData(p.DataInicioAtividade)) Data("DataInicioAtividade", p.DataInicioAtividade);
}

// The CPF/CNPJ decides whether the section has data. The list of person types is added after that
// test, so a section without data shows just the optional comment, while GerarPrestador writes the
// list in any case.
void TNFSeIniWriter::GerarTomador() {
  const TDadosTomador& t = NFSe.Tomador;
  const TIdentificacao& i = t.IdentificacaoTomador;
  Abrir("Tomador");
  Opcional("do Tomador.");
  if (i.CpfCnpj.empty() && !GerarSecaoOpcional) return;
  Nota("1=PF Nao Identificada; 2=PF; 3=PJ do Municipio; 4=PJ fora Municipio; 5=PJ fora Pais");
  Texto("TipoPessoa", provider_.TipoPessoaToStr(i.Tipo));
  Texto("CNPJCPF", i.CpfCnpj);
  Texto("InscricaoMunicipal", i.InscricaoMunicipal);
  Texto("InscricaoEstadual", i.InscricaoEstadual);
  Texto("NIF", i.Nif);
  Texto("cNaoNIF", NaoNIFToStr(i.cNaoNIF));
  Texto("CAEPF", i.CAEPF);
  Texto("DocEstrangeiro", i.DocEstrangeiro);
  Texto("RazaoSocial", t.RazaoSocial);
  Texto("NomeFantasia", t.NomeFantasia);
  Texto("EnderecoInformado", provider_.SimNaoOpcToStr(t.Endereco.EnderecoInformado));
  Texto("TipoLogradouro", t.Endereco.TipoLogradouro);
  Texto("CodigoMunicipio", t.Endereco.CodigoMunicipio);
  Texto("CEP", t.Endereco.CEP);
  Inteiro("CodigoPais", t.Endereco.CodigoPais);
  Texto("xPais", t.Endereco.xPais);
  Texto("xMunicipio", t.Endereco.xMunicipio);
  Texto("UF", t.Endereco.UF);
  Texto("Logradouro", t.Endereco.Endereco);
  Texto("Numero", t.Endereco.Numero);
  Texto("Complemento", t.Endereco.Complemento);
  Texto("Bairro", t.Endereco.Bairro);
  Texto("TipoBairro", t.Endereco.TipoBairro);
  Texto("PontoReferencia", t.Endereco.PontoReferencia);
  Texto("TipoTelefone", t.Contato.TipoTelefone);
  Texto("DDD", t.Contato.DDD);
  Texto("Telefone", t.Contato.Telefone);
  Texto("Email", t.Contato.Email);
  Texto("AtualizaTomador", provider_.SimNaoToStr(t.AtualizaTomador));
  Texto("TomadorExterior", provider_.SimNaoToStr(t.TomadorExterior));
}

// Same test as for Tomador: CpfCnpj or GerarSecaoOpcional. IssRetido goes through the provider's
// table for tax situations and not through the yes/no one, although its name suggests a flag.
void TNFSeIniWriter::GerarIntermediario() {
  const TDadosIntermediario& m = NFSe.Intermediario;
  Abrir("Intermediario");
  Opcional("do Intermediário.");
  if (m.Identificacao.CpfCnpj.empty() && !GerarSecaoOpcional) return;
  Texto("CNPJCPF", m.Identificacao.CpfCnpj);
  Texto("InscricaoMunicipal", m.Identificacao.InscricaoMunicipal);
  Texto("NIF", m.Identificacao.Nif);
  Texto("cNaoNIF", NaoNIFToStr(m.Identificacao.cNaoNIF));
  Texto("CAEPF", m.Identificacao.CAEPF);
  Texto("RazaoSocial", m.RazaoSocial);
  Texto("CodigoMunicipio", m.Endereco.CodigoMunicipio);
  Texto("CEP", m.Endereco.CEP);
  Inteiro("CodigoPais", m.Endereco.CodigoPais);
  Texto("xPais", m.Endereco.xPais);
  Texto("xMunicipio", m.Endereco.xMunicipio);
  Texto("UF", m.Endereco.UF);
  Texto("Logradouro", m.Endereco.Endereco);
  Texto("Numero", m.Endereco.Numero);
  Texto("Complemento", m.Endereco.Complemento);
  Texto("Bairro", m.Endereco.Bairro);
  Texto("Telefone", m.Contato.Telefone);
  Texto("Email", m.Contato.Email);
  Texto("IssRetido", provider_.SituacaoTributariaToStr(m.IssRetido));
}

// Writes one ItensNNN section per item, each followed by sections for its deduction and its
// address that carry the same number. A service without items still gets Itens001, made up from
// the totals of the service header, so the result has at least one item section in every case.
void TNFSeIniWriter::GerarItens() {
  const TDadosServico& s = NFSe.Servico;
  const TValores& v = s.Valores;
  auto sn = [&](TnfseSimNao x) { return provider_.SimNaoToStr(x); };
  // The address of the item of that number: written when its street is set (the
  // format gives this optional section no comment).
  auto enderecoServico = [&](const std::string& numero, const TEndereco& e) {
    // Opened before the test, as in other optional sections, but with no comment line: when the
    // address is left out the section stays empty and is dropped from the text even with
    // Documentar on.
    Abrir("EnderecoServico" + numero);
    if (e.Endereco.empty() && !GerarSecaoOpcional) return;
    Texto("EnderecoInformado", provider_.SimNaoOpcToStr(e.EnderecoInformado));
    Texto("TipoLogradouro", e.TipoLogradouro);
    Texto("Endereco", e.Endereco);
    Texto("Numero", e.Numero);
    Texto("Complemento", e.Complemento);
    Texto("TipoBairro", e.TipoBairro);
    Texto("Bairro", e.Bairro);
    Texto("CodigoMunicipio", e.CodigoMunicipio);
    Texto("UF", e.UF);
    Texto("CEP", e.CEP);
    Texto("xMunicipio", e.xMunicipio);
    Inteiro("CodigoPais", e.CodigoPais);
    Texto("xPais", e.xPais);
    Texto("PontoReferencia", e.PontoReferencia);
  };
  if (s.ItemServico.Count() == 0) {
    // No item: one section from the service's header, with the keys of an item. The
    // document itself is left as it is.
    Abrir("Itens001");
    NotaIndice(999, 3);
    // The detailed text wins and the short one is used when it is empty. If both are empty the key
    // is written without a value.
    Texto("Descricao", s.Discriminacao.empty() ? s.Descricao : s.Discriminacao);
    Texto("ItemListaServico", s.ItemListaServico);
    Texto("xItemListaServico", s.xItemListaServico);
    // The service header has no field for these item keys, so fixed values are written to keep the
    // set of keys like that of a real item. The same is done below for the amounts and flags that
    // exist per item only.
    Texto("CodServico", "");
    Texto("codLCServico", "");
    Texto("CodigoCnae", s.CodigoCnae);
    Texto("TipoUnidade", "2");
    Texto("Unidade", "");
    // The amounts unknown at header level go out as the literal "0", through Texto rather than
    // Numero.
    for (const char* k : {"Quantidade", "ValorUnitario", "QtdeDiaria"}) Texto(k, "0");
    Numero("ValorTaxaTurismo", v.ValorTaxaTurismo);
    Numero("AliquotaDeducoes", v.AliquotaDeducoes);
    Numero("ValorDeducoes", v.ValorDeducoes);
    Texto("xJustDeducao", v.JustificativaDeducao);
    Texto("AliqReducao", "0");
    Texto("ValorReducao", "0");
    Numero("ValorIss", v.ValorIss);
    Numero("Aliquota", v.Aliquota);
    Numero("BaseCalculo", v.BaseCalculo);
    Numero("DescontoIncondicionado", v.DescontoIncondicionado);
    Numero("DescontoCondicionado", v.DescontoCondicionado);
    Texto("AliqISSST", "0");
    Texto("ValorISSST", "0");
    Texto("ValorBCCSLL", "0");
    Numero("AliqRetCSLL", v.AliquotaCsll);
    Texto("RetidoCSLL", sn(v.RetidoCsll));
    Numero("ValorCSLL", v.ValorCsll);
    // The header holds a single base for PIS and COFINS, so ValorBCPIS here and ValorBCCOFINS
    // below get the same amount, while a real item has one of its own for each.
    Numero("ValorBCPIS", v.BaseCalculoPisCofins);
    Numero("AliqRetPIS", v.AliquotaPis);
    Texto("RetidoPIS", sn(v.RetidoPis));
    Numero("ValorPIS", v.ValorPis);
    Numero("ValorBCCOFINS", v.BaseCalculoPisCofins);
    Numero("AliqRetCOFINS", v.AliquotaCofins);
    Texto("RetidoCOFINS", sn(v.RetidoCofins));
    Numero("ValorCOFINS", v.ValorCofins);
    Texto("ValorBCINSS", "0");
    Numero("AliqRetINSS", v.AliquotaInss);
    Texto("RetidoINSS", sn(v.RetidoInss));
    Numero("ValorINSS", v.ValorInss);
    Texto("ValorBCRetIRRF", "0");
    Numero("AliqRetIRRF", v.AliquotaIr);
    Texto("RetidoIRRF", sn(v.RetidoIr));
    Numero("ValorIRRF", v.ValorIr);
    Texto("ValorBCCPP", "0");
    Numero("AliqRetCPP", v.AliquotaCpp);
    Texto("RetidoCPP", sn(v.RetidoCpp));
    Numero("ValorCPP", v.ValorCpp);
    // Takes the amount of the values group if positive, else the one on the service. If neither is
    // above zero the key is left out, while the loop over real items writes ValorRecebido even
    // when it is zero.
    if (v.ValorRecebido > 0) Numero("ValorRecebido", v.ValorRecebido);
    else if (s.ValorTotalRecebido > 0) Numero("ValorRecebido", s.ValorTotalRecebido);
    // The single item stands for the whole service, so its total is the total of all services.
    Numero("ValorTotal", v.ValorServicos);
    Texto("Tributavel", "1");
    // The place of service falls back to the general municipality code of the service, and the key
    // is left out when both are empty. For example, with the first empty and the second "3550308",
    // CodMunPrestacao=3550308 is written.
    if (!s.MunicipioPrestacaoServico.empty()) Texto("CodMunPrestacao", s.MunicipioPrestacaoServico);
    else if (!s.CodigoMunicipio.empty()) Texto("CodMunPrestacao", s.CodigoMunicipio);
    Inteiro("CodigoPais", s.CodigoPais);
    Texto("CodigoTributacaoMunicipio", s.CodigoTributacaoMunicipio);
    Texto("CodigoNBS", s.CodigoNBS);
    Texto("xNBS", NFSe.infNFSe.xNBS);
    Texto("CodigoInterContr", s.CodigoInterContr);
    Texto("ResponsavelRetencao", provider_.ResponsavelRetencaoToStr(s.ResponsavelRetencao));
    Texto("ExigibilidadeISS", provider_.ExigibilidadeISSToStr(s.ExigibilidadeISS));
    Inteiro("MunicipioIncidencia", s.MunicipioIncidencia);
    Texto("xMunicipioIncidencia", s.xMunicipioIncidencia);
    Texto("NumeroProcesso", s.NumeroProcesso);
    Texto("InfAdicional", s.InfAdicional);
    Texto("CodigoServicoNacional", s.CodigoServicoNacional);
    Texto("CodigoTributacaoNacional", s.CodigoTributacaoNacional);
    Texto("TribMunPrestador", "1");
    Texto("SituacaoTributaria", "0");
    Numero("ValorISSRetido", v.ValorIssRetido);
    Numero("ValorTributavel", v.ValorTotalTributos);
    Texto("CodCNO", "");
    Numero("TotalAproxTribServ", v.totalAproxTrib);
    Texto("xCodigoTributacaoMunicipio", s.xCodigoTributacaoMunicipio);
    Texto("IdentifNaoExigibilidade", s.IdentifNaoExigibilidade);
    Texto("TipoLancamento", TipoLancamentoToStr(s.TipoLancamento));
    Texto("Operacao", OperacaoToStr(s.Operacao));
    Texto("Tributacao", provider_.TributacaoToStr(s.Tributacao));
    Texto("CFPS", s.CFPS);
    Numero("ValorCargaTributaria", s.ValorCargaTributaria);
    Numero("PercentualCargaTributaria", s.PercentualCargaTributaria);
    Texto("FonteCargaTributaria", s.FonteCargaTributaria);
    Booleano("PrestadoEmViasPublicas", s.PrestadoEmViasPublicas);
    Texto("LocalPrestacao", LocalPrestacaoToStr(s.LocalPrestacao));
    Texto("xFormaPagamento", s.xFormaPagamento);
    Texto("cClassTrib", s.cClassTrib);
    Texto("INDOP", s.INDOP);
    Texto("ISSRetido", provider_.SituacaoTributariaToStr(v.IssRetido));
    // Two fields can hold this amount. The first is used when it isn't zero, else the second: 0
    // and 12.5 give 12.5, and 3 and 12.5 give 3. They are never added up.
    Numero("OutrasRetencoes", v.valorOutrasRetencoes != 0 ? v.valorOutrasRetencoes : v.OutrasRetencoes);
    Texto("DescricaoOutrasRetencoes", v.DescricaoOutrasRetencoes);
    Numero("OutrosDescontos", v.OutrosDescontos);
    Numero("ValorRepasse", v.ValorRepasse);
    Numero("AliquotaSN", v.AliquotaSN);
    // A net value of zero is taken as not given, and the total of the invoice is written in its
    // place.
    Numero("ValorLiquidoNfse", v.ValorLiquidoNfse != 0 ? v.ValorLiquidoNfse : v.ValorTotalNotaFiscal);
    Numero("IrrfIndenizacao", v.IrrfIndenizacao);
    Numero("RetencoesFederais", v.RetencoesFederais);
    Numero("ValorIPI", v.ValorIPI);
    Numero("ValorInicialCobrado", v.ValorInicialCobrado);
    Numero("ValorFinalCobrado", v.ValorFinalCobrado);
    // The address of that first item has no street: written only with every section.
    enderecoServico("001", TEndereco());
    return;
  }
  for (std::size_t n = 0; n < s.ItemServico.Count(); ++n) {
    const TItemServicoCollectionItem& i = s.ItemServico[n];
    // Counts from 1, so the first item, n = 0, gets "001". The same text is the suffix of the
    // item's deduction and address sections and is what ties the three together.
    const std::string numero = comZeros(static_cast<int>(n) + 1, 3);
    Abrir("Itens" + numero);
    // The comment on numbering is written once per family, in its first section.
    if (n == 0) NotaIndice(999, 3);
    Texto("Descricao", i.Descricao);
    Texto("ItemListaServico", i.ItemListaServico);
    Texto("xItemListaServico", i.xItemListaServico);
    Texto("CodServico", i.CodServ);
    Texto("codLCServico", i.CodLCServ);
    // idCnae wins when it is filled; CodigoCnae is the fallback.
    Texto("CodigoCnae", i.idCnae.empty() ? i.CodigoCnae : i.idCnae);
    Texto("TipoUnidade", UnidadeToStr(i.TipoUnidade));
    Texto("Unidade", i.Unidade);
    Numero("Quantidade", i.Quantidade);
    Numero("ValorUnitario", i.ValorUnitario);
    Numero("QtdeDiaria", i.QtdeDiaria);
    Numero("ValorTaxaTurismo", i.ValorTaxaTurismo);
    Numero("AliquotaDeducoes", i.AliqDeducoes);
    Numero("ValorDeducoes", i.ValorDeducoes);
    Texto("xJustDeducao", i.xJustDeducao);
    Numero("AliqReducao", i.AliqReducao);
    Numero("ValorReducao", i.ValorReducao);
    Numero("ValorIss", i.ValorISS);
    Numero("Aliquota", i.Aliquota);
    Numero("BaseCalculo", i.BaseCalculo);
    Numero("DescontoIncondicionado", i.DescontoIncondicionado);
    Numero("DescontoCondicionado", i.DescontoCondicionado);
    Numero("AliqISSST", i.AliqISSST);
    Numero("ValorISSST", i.ValorISSST);
    Numero("ValorBCCSLL", i.ValorBCCSLL);
    Numero("AliqRetCSLL", i.AliqRetCSLL);
    Texto("RetidoCSLL", sn(i.RetidoCSLL));
    Numero("ValorCSLL", i.ValorCSLL);
    Numero("ValorBCPIS", i.ValorBCPIS);
    Numero("AliqRetPIS", i.AliqRetPIS);
    Texto("RetidoPIS", sn(i.RetidoPIS));
    Numero("ValorPIS", i.ValorPIS);
    Numero("ValorBCCOFINS", i.ValorBCCOFINS);
    Numero("AliqRetCOFINS", i.AliqRetCOFINS);
    Texto("RetidoCOFINS", sn(i.RetidoCOFINS));
    Numero("ValorCOFINS", i.ValorCOFINS);
    Numero("ValorBCINSS", i.ValorBCINSS);
    Numero("AliqRetINSS", i.AliqRetINSS);
    Texto("RetidoINSS", sn(i.RetidoINSS));
    Numero("ValorINSS", i.ValorINSS);
    Numero("ValorBCRetIRRF", i.ValorBCRetIRRF);
    Numero("AliqRetIRRF", i.AliqRetIRRF);
    Texto("RetidoIRRF", sn(i.RetidoIRRF));
    Numero("ValorIRRF", i.ValorIRRF);
    Numero("ValorBCCPP", i.ValorBCCPP);
    Numero("AliqRetCPP", i.AliqRetCPP);
    Texto("RetidoCPP", sn(i.RetidoCPP));
    Numero("ValorCPP", i.ValorCPP);
    Numero("ValorRecebido", i.ValorRecebido);
    Numero("ValorTotal", i.ValorTotal);
    Texto("Tributavel", sn(i.Tributavel));
    Texto("CodMunPrestacao", i.CodMunPrestacao);
    Inteiro("CodigoPais", i.CodigoPais);
    Texto("CodigoTributacaoMunicipio", i.CodigoTributacaoMunicipio);
    // Here the service comes first and the item second: a code on the service is written for every
    // item, and the item's own is used only when the service has none. The description in xNBS is
    // taken from the item either way.
    Texto("CodigoNBS", s.CodigoNBS.empty() ? i.CodigoNBS : s.CodigoNBS);
    Texto("xNBS", i.xNBS);
    Texto("CodigoInterContr", i.CodigoInterContr);
    Texto("ResponsavelRetencao", provider_.ResponsavelRetencaoToStr(i.ResponsavelRetencao));
    Texto("ExigibilidadeISS", provider_.ExigibilidadeISSToStr(i.ExigibilidadeISS));
    Inteiro("MunicipioIncidencia", i.MunicipioIncidencia);
    Texto("xMunicipioIncidencia", i.xMunicipioIncidencia);
    Texto("NumeroProcesso", i.NumeroProcesso);
    Texto("InfAdicional", i.InfAdicional);
    Texto("CodigoServicoNacional", i.CodigoServicoNacional);
    Texto("CodigoTributacaoNacional", i.CodigoTributacaoNacional);
    Texto("TribMunPrestador", sn(i.TribMunPrestador));
    Inteiro("SituacaoTributaria", i.SituacaoTributaria);
    Numero("ValorISSRetido", i.ValorISSRetido);
    Numero("ValorTributavel", i.ValorTributavel);
    Texto("CodCNO", i.CodCNO);
    Numero("TotalAproxTribServ", i.totalAproxTribServ);
    Texto("xCodigoTributacaoMunicipio", i.xCodigoTributacaoMunicipio);
    Texto("IdentifNaoExigibilidade", i.IdentifNaoExigibilidade);
    Texto("TipoLancamento", TipoLancamentoToStr(i.TipoLancamento));
    Texto("Operacao", OperacaoToStr(i.Operacao));
    Texto("Tributacao", provider_.TributacaoToStr(i.Tributacao));
    Texto("CFPS", i.CFPS);
    Numero("ValorCargaTributaria", i.ValorCargaTributaria);
    Numero("PercentualCargaTributaria", i.PercentualCargaTributaria);
    Texto("FonteCargaTributaria", i.FonteCargaTributaria);
    Booleano("PrestadoEmViasPublicas", i.PrestadoEmViasPublicas);
    Texto("LocalPrestacao", LocalPrestacaoToStr(i.LocalPrestacao));
    Texto("xFormaPagamento", i.xFormaPagamento);
    Texto("cClassTrib", i.cClassTrib);
    Texto("INDOP", i.INDOP);
    Texto("ISSRetido", provider_.SituacaoTributariaToStr(i.IssRetido));
    Numero("OutrasRetencoes", i.OutrasRetencoes);
    Texto("DescricaoOutrasRetencoes", i.DescricaoOutrasRetencoes);
    Numero("OutrosDescontos", i.OutrosDescontos);
    Numero("ValorRepasse", i.ValorRepasse);
    Numero("AliquotaSN", i.AliquotaSN);
    Numero("ValorLiquidoNfse", i.ValorLiquidoNfse);
    Numero("IrrfIndenizacao", i.IrrfIndenizacao);
    Numero("RetencoesFederais", i.RetencoesFederais);
    Numero("ValorIPI", i.ValorIPI);
    Numero("ValorInicialCobrado", i.ValorInicialCobrado);
    Numero("ValorFinalCobrado", i.ValorFinalCobrado);
    // The item's own deduction, where it has one.
    if (i.DadosDeducao.TipoDeducao != TTipoDeducao::tdNenhum) {
      const TDadosDeducao& d = i.DadosDeducao;
      // Opening this section ends the item's: a key written from here on lands in DadosDeducao, so
      // new item keys belong above. Numbers follow the item, not a count of deductions; if items 1
      // and 3 have one, the sections are DadosDeducao001 and DadosDeducao003.
      Abrir("DadosDeducao" + numero);
      Texto("TipoDeducao", provider_.TipoDeducaoToStr(d.TipoDeducao));
      Texto("CpfCnpj", d.CpfCnpj);
      Texto("NumeroNotaFiscalReferencia", d.NumeroNotaFiscalReferencia);
      Numero("ValorTotalNotaFiscal", d.ValorTotalNotaFiscal);
      Numero("PercentualADeduzir", d.PercentualADeduzir);
      Numero("ValorADeduzir", d.ValorADeduzir);
    }
    // Last for the item, because it opens another section. An item without a street gets no
    // address section unless GerarSecaoOpcional is on, so these numbers can have gaps as well.
    enderecoServico(numero, i.Endereco);
  }
}

// Writes two sections per document, the deduction and its supplier, under one four-digit number:
// the second document gives DocumentosDeducaoReducao0002 and Fornecedor0002.
void TNFSeIniWriter::GerarDocumentosDeducao() {
  const TDocDeducaoCollection& docs = NFSe.Servico.Valores.DocDeducao;
  // With no documents and comments on, section 0001 is opened just to hold the note on numbering,
  // and it ends up as a section of comments only. The other numbered families with such a test do
  // the same.
  if (docs.Count() == 0 && Documentar) {
    Abrir("DocumentosDeducaoReducao0001");
    NotaIndice(1000, 4);
  }
  for (std::size_t n = 0; n < docs.Count(); ++n) {
    const TDocDeducaoCollectionItem& d = docs[n];
    const std::string numero = comZeros(static_cast<int>(n) + 1, 4);
    Abrir("DocumentosDeducaoReducao" + numero);
    if (n == 0) NotaIndice(1000, 4);
    Texto("chNFSe", d.chNFSe);
    Texto("chNFe", d.chNFe);
    Texto("nDocFisc", d.nDocFisc);
    Texto("nDoc", d.nDoc);
    Texto("tpDedRed", provider_.tpDedRedToStr(d.tpDedRed));
    Texto("xDescOutDed", d.xDescOutDed);
    Data("dtEmiDoc", d.dtEmiDoc);
    Numero("vDedutivelRedutivel", d.vDedutivelRedutivel);
    Numero("vDeducaoReducao", d.vDeducaoReducao);
    Texto("cMunNFSeMun", d.NFSeMun.cMunNFSeMun);
    Texto("nNFSeMun", d.NFSeMun.nNFSeMun);
    Texto("cVerifNFSeMun", d.NFSeMun.cVerifNFSeMun);
    Texto("nNFS", d.NFNFS.nNFS);
    Texto("modNFS", d.NFNFS.modNFS);
    Texto("serieNFS", d.NFNFS.serieNFS);
    const TInfoPessoa& f = d.fornec;
    Abrir("Fornecedor" + numero);
    // Skips the supplier keys, not the document, which is already written by now. Since this goes
    // straight to the next document, anything added after the supplier would be skipped too when
    // there is no CPF/CNPJ.
    if (f.Identificacao.CpfCnpj.empty() && !GerarSecaoOpcional) continue;
    Texto("CNPJCPF", f.Identificacao.CpfCnpj);
    Texto("InscricaoMunicipal", f.Identificacao.InscricaoMunicipal);
    Texto("NIF", f.Identificacao.Nif);
    Texto("cNaoNIF", NaoNIFToStr(f.Identificacao.cNaoNIF));
    Texto("CAEPF", f.Identificacao.CAEPF);
    Texto("RazaoSocial", f.RazaoSocial);
    Texto("CEP", f.Endereco.CEP);
    Texto("xMunicipio", f.Endereco.xMunicipio);
    Texto("UF", f.Endereco.UF);
    Texto("Logradouro", f.Endereco.Endereco);
    Texto("Numero", f.Endereco.Numero);
    Texto("Complemento", f.Endereco.Complemento);
    Texto("Bairro", f.Endereco.Bairro);
    Texto("Telefone", f.Contato.Telefone);
    Texto("Email", f.Contato.Email);
  }
}

// Writes the municipal, federal and total tax groups. The first two depend on data, while totTrib
// is written in any case. The tests wrap the keys instead of returning early, because a return
// would also drop the groups that follow.
void TNFSeIniWriter::GerarTributos() {
  const TValores& v = NFSe.Servico.Valores;
  const TtribMun& m = v.tribMun;
  Abrir("tribMun");
  Opcional("de Tributação Municipal.");
  // Only rate, reductions and result country count as data. The enumerations don't: a tribISSQN or
  // a tpRetISSQN without one of these amounts leaves the section unfilled unless
  // GerarSecaoOpcional is on.
  if (m.pAliq > 0 || m.pRedBCBM > 0 || m.vRedBCBM > 0 || m.cPaisResult > 0 || GerarSecaoOpcional) {
    Texto("tribISSQN", tribISSQNToStr(m.tribISSQN));
    Inteiro("cPaisResult", m.cPaisResult);
    Texto("nBM", m.nBM);
    Numero("vRedBCBM", m.vRedBCBM);
    Numero("pRedBCBM", m.pRedBCBM);
    Texto("tpSusp", tpSuspToStr(m.tpSusp));
    Texto("nProcesso", m.nProcesso);
    Texto("tpImunidade", tpImunidadeToStr(m.tpImunidade));
    Numero("pAliq", m.pAliq);
    Texto("tpRetISSQN", tpRetISSQNToStr(m.tpRetISSQN));
  }
  const TtribFed& f = v.tribFed;
  Abrir("tribFederal");
  Opcional("de Tributação Federal.");
  // A situation given without values is kept too.
  if (f.CST != TCST::cstVazio || f.pAliqPis > 0 || f.pAliqCofins > 0 || f.vRetIRRF > 0 || f.vRetCP > 0 ||
      GerarSecaoOpcional) {
    Texto("CST", CSTToStr(f.CST));
    Numero("vBCPisCofins", f.vBCPisCofins);
    Numero("pAliqPis", f.pAliqPis);
    Numero("pAliqCofins", f.pAliqCofins);
    Numero("vPis", f.vPis);
    Numero("vCofins", f.vCofins);
    Texto("tpRetPisCofins", tpRetPisCofinsToStr(f.tpRetPisCofins));
    Numero("vRetCP", f.vRetCP);
    Numero("vRetIRRF", f.vRetIRRF);
    Numero("vRetCSLL", f.vRetCSLL);
    Numero("vBCPIRRF", f.vBCPIRRF);
    Numero("vBCCSLL", f.vBCCSLL);
    Numero("vBCPCP", f.vBCPCP);
  }
  // No optional comment and no test: the indicator and the seven amounts are written even when all
  // of them are zero.
  const TtotTrib& t = v.totTrib;
  Abrir("totTrib");
  Texto("indTotTrib", indTotTribToStr(t.indTotTrib));
  Numero("pTotTribSN", t.pTotTribSN);
  Numero("vTotTribFed", t.vTotTribFed);
  Numero("vTotTribEst", t.vTotTribEst);
  Numero("vTotTribMun", t.vTotTribMun);
  Numero("pTotTribFed", t.pTotTribFed);
  Numero("pTotTribEst", t.pTotTribEst);
  Numero("pTotTribMun", t.pTotTribMun);
}

// Three independent optional groups in a row, each with its own test, so that one without data
// doesn't stop the next.
void TNFSeIniWriter::GerarGruposDoServico() {
  const TDadosServico& s = NFSe.Servico;
  Abrir("LocacaoSubLocacao");
  Opcional("da Locação SubLocação.");
  // The length is text and the number of posts a number, hence the two kinds of test. Category and
  // object are enumerations and don't make the group count as filled.
  if (!s.Locacao.extensao.empty() || s.Locacao.nPostes > 0 || GerarSecaoOpcional) {
    Texto("categ", categToStr(s.Locacao.categ));
    Texto("objeto", objetoToStr(s.Locacao.objeto));
    Texto("extensao", s.Locacao.extensao);
    Inteiro("nPostes", s.Locacao.nPostes);
  }
  Abrir("Rodoviaria");
  Opcional("da Rodoviaria.");
  // The plate decides alone; axles, direction or contract code without it don't fill the section.
  if (!s.ExplRod.placa.empty() || GerarSecaoOpcional) {
    Texto("categVeic", categVeicToStr(s.ExplRod.categVeic));
    Inteiro("nEixos", s.ExplRod.nEixos);
    Texto("rodagem", rodagemToStr(s.ExplRod.rodagem));
    Texto("placa", s.ExplRod.placa);
    Texto("sentido", s.ExplRod.sentido);
    Texto("codAcessoPed", s.ExplRod.codAcessoPed);
    Texto("codContrato", s.ExplRod.codContrato);
  }
  const TComExterior& c = s.comExt;
  Abrir("ComercioExterior");
  Opcional("do Comercio Exterior.");
  // The currency code is tested against zero and the value for being positive. A service given
  // with a currency but a zero amount is therefore still written.
  if (c.tpMoeda != 0 || c.vServMoeda > 0 || GerarSecaoOpcional) {
    Texto("mdPrestacao", mdPrestacaoToStr(c.mdPrestacao));
    Texto("vincPrest", vincPrestToStr(c.vincPrest));
    Inteiro("tpMoeda", c.tpMoeda);
    Numero("vServMoeda", c.vServMoeda);
    Texto("mecAFComexP", mecAFComexPToStr(c.mecAFComexP));
    Texto("mecAFComexT", mecAFComexTToStr(c.mecAFComexT));
    Texto("movTempBens", MovTempBensToStr(c.movTempBens));
    Texto("nDI", c.nDI);
    Texto("nRE", c.nRE);
    Inteiro("mdic", c.mdic);
  }
}

// Deductions listed on the service, numbered on their own from 001. They are separate from
// DadosDeducaoNNN in GerarItens, whose numbers follow the items.
void TNFSeIniWriter::GerarDeducoes() {
  const TDeducaoCollection& d = NFSe.Servico.Deducao;
  if (d.Count() == 0 && Documentar) {
    Abrir("Deducoes001");
    NotaIndice(999, 3);
  }
  for (std::size_t i = 0; i < d.Count(); ++i) {
    Abrir("Deducoes" + comZeros(static_cast<int>(i) + 1, 3));
    if (i == 0) NotaIndice(999, 3);
    Texto("TipoDeducao", provider_.TipoDeducaoToStr(d[i].TipoDeducao));
    Texto("CNPJCPF", d[i].CpfCnpjReferencia);
    Texto("NumeroNFReferencia", d[i].NumeroNFReferencia);
    Numero("ValorTotalReferencia", d[i].ValorTotalReferencia);
    Numero("PercentualDeduzir", d[i].PercentualDeduzir);
    Numero("ValorDeduzir", d[i].ValorDeduzir);
    Texto("DeducaoPor", provider_.DeducaoPorToStr(d[i].DeducaoPor));
  }
}

// Has two tests in a row. The first lets the section through if there is a work code, a CEI or a
// postal code; the second decides on the address keys alone.
void TNFSeIniWriter::GerarConstrucaoCivil() {
  const TDadosConstrucaoCivil& c = NFSe.ConstrucaoCivil;
  Abrir("ConstrucaoCivil");
  Opcional("da Construção Civil.");
  if (c.CodigoObra.empty() && c.nCei.empty() && c.Endereco.CEP.empty() && !GerarSecaoOpcional) return;
  Inteiro("TipoIdentificacaoObra", c.Tipo);
  Texto("CodigoObra", c.CodigoObra);
  Texto("Art", c.Art);
  Texto("nCei", c.nCei);
  Texto("nProj", c.nProj);
  Texto("nMatri", c.nMatri);
  Texto("nNumeroEncapsulamento", c.nNumeroEncapsulamento);
  Texto("inscImobFisc", c.inscImobFisc);
  Inteiro("Cib", c.Cib);
  Inteiro("ObrasOpcao", c.infobrasopcao);
  // With a work code but neither street nor CEP, the section ends after ObrasOpcao and has no
  // address keys. With only a CEP both tests pass and all the keys are written.
  if (c.Endereco.Endereco.empty() && c.Endereco.CEP.empty() && !GerarSecaoOpcional) return;
  Texto("CEP", c.Endereco.CEP);
  Texto("xMunicipio", c.Endereco.xMunicipio);
  Texto("CodigoMunicipio", c.Endereco.CodigoMunicipio);
  Texto("UF", c.Endereco.UF);
  Texto("Logradouro", c.Endereco.Endereco);
  Texto("Numero", c.Endereco.Numero);
  Texto("Complemento", c.Endereco.Complemento);
  Texto("Bairro", c.Endereco.Bairro);
}

// A name or either of the two dates is enough to fill the section. With just a name, dtIni and
// dtFim are still written, with empty values.
void TNFSeIniWriter::GerarEvento() {
  const TEvento& e = NFSe.Servico.Evento;
  Abrir("Evento");
  Opcional("do Evento.");
  if (e.xNome.empty() && !temData(e.dtIni) && !temData(e.dtFim) && !GerarSecaoOpcional) return;
  Texto("xNome", e.xNome);
  Data("dtIni", e.dtIni);
  Data("dtFim", e.dtFim);
  Texto("idAtvEvt", e.idAtvEvt);
  Inteiro("AtividadeEventoOpcao", e.infoatividadeeventoopcao);
  Texto("CEP", e.Endereco.CEP);
  Texto("CodigoMunicipio", e.Endereco.CodigoMunicipio);
  Texto("xMunicipio", e.Endereco.xMunicipio);
  Texto("UF", e.Endereco.UF);
  Texto("Logradouro", e.Endereco.Endereco);
  Texto("Numero", e.Endereco.Numero);
  Texto("Complemento", e.Endereco.Complemento);
  Texto("Bairro", e.Endereco.Bairro);
}

void TNFSeIniWriter::GerarInformacoesComplementares() {
  const TinfoCompl& i = NFSe.Servico.infoCompl;
  Abrir("InformacoesComplementares");
  Opcional("de Informações Complementares.");
  // Wraps the keys instead of returning, since the order items below have to be reached in any
  // case.
  if (!i.idDocTec.empty() || !i.docRef.empty() || !i.xInfComp.empty() || GerarSecaoOpcional) {
    Texto("idDocTec", i.idDocTec);
    Texto("docRef", i.docRef);
    Texto("xInfComp", i.xInfComp);
  }
  // The order items are sections of their own, written whether or not the section
  // above has data.
  if (i.gItemPed.Count() == 0 && Documentar) {
    Abrir("gItemPed01");
    NotaIndice(99, 2);
  }
  for (std::size_t n = 0; n < i.gItemPed.Count(); ++n) {
    // Two digits here against three for items: the second order item is gItemPed02. The width has
    // to agree with the numbers given to NotaIndice.
    Abrir("gItemPed" + comZeros(static_cast<int>(n) + 1, 2));
    if (n == 0) NotaIndice(99, 2);
    Texto("xItemPed", i.gItemPed[n].xItemPed);
  }
}

// Writes the IBS/CBS groups: first those of the declaration, then those calculated on the issued
// invoice. One test at the top decides for the lot; past it, most sections are written without
// looking for data.
void TNFSeIniWriter::GerarReforma() {
  const TIBSCBSDPS& r = NFSe.IBSCBS;
  // Any one of these five fields brings in the whole group. GerarSecaoOpcional and Documentar play
  // no part, so a document without them gets no IBS/CBS section even when all sections are asked
  // for, not even one of comments.
  const bool algo = !r.dest.xNome.empty() || !r.imovel.cCIB.empty() || !r.imovel.ender.CEP.empty() ||
                    !r.imovel.ender.endExt.cEndPost.empty() ||
                    r.valores.trib.gIBSCBS.CST != TCSTIBSCBS::cstNenhum;
  if (!algo) return;
  Abrir("IBSCBSDPS");
  Texto("finNFSe", finNFSeToStr(r.finNFSe));
  Texto("indFinal", indFinalToStr(r.indFinal));
  Texto("cIndOp", r.cIndOp);
  Texto("tpOper", tpOperGovNFSeToStr(r.tpOper));
  Texto("tpEnteGov", TipoEnteGovToStr(r.tpEnteGov));
  Texto("indDest", indDestToStr(r.indDest));
  Texto("OperExterior", IndicadorToStr(r.OperExterior));
  Texto("OperUF", r.OperUF);
  Texto("OperxCidade", r.OperxCidade);
  Texto("ConsumoPessoal", IndicadorToStr(r.ConsumoPessoal));
  Texto("IndOpeOne", IndicadorToStr(r.IndOpeOne));
  Texto("IdLocalIncidencia", IdLocalIncidenciaToStr(r.IdLocalIncidencia));
  // The references to other invoices become sections of their own, so the keys of IBSCBSDPS have
  // to be complete before this loop. With no references it writes nothing, not even the note on
  // numbering.
  for (std::size_t n = 0; n < r.gRefNFSe.Count(); ++n) {
    Abrir("gRefNFSe" + comZeros(static_cast<int>(n) + 1, 2));
    if (n == 0) NotaIndice(99, 2);
    Texto("refNFSe", r.gRefNFSe[n].refNFSe);
  }
  const TDadosdaPessoa& d = r.dest;
  Abrir("Destinatario");
  Opcional("do Destinatário.");
  // Tests the document numbers, while the test at the top of the method looks at the name. A
  // recipient with just a name thus gets the group written but leaves this section without keys,
  // unless GerarSecaoOpcional is on.
  if (!d.CNPJCPF.empty() || !d.NIF.empty() || GerarSecaoOpcional) {
    Texto("CNPJCPF", d.CNPJCPF);
    Texto("NIF", d.NIF);
    Texto("cNaoNIF", NaoNIFToStr(d.cNaoNIF));
    Texto("RazaoSocial", d.xNome);
    Texto("Logradouro", d.ender.xLgr);
    Texto("Numero", d.ender.nro);
    Texto("Complemento", d.ender.xCpl);
    Texto("Bairro", d.ender.xBairro);
    Texto("UF", d.ender.UF);
    // Flattens two address parts into one set of keys: CEP and CodigoMunicipio come from endNac,
    // xMunicipio and CodigoPais from endExt.
    Texto("CEP", d.ender.endNac.CEP);
    Inteiro("CodigoMunicipio", d.ender.endNac.cMun);
    Texto("xMunicipio", d.ender.endExt.xCidade);
    Inteiro("CodigoPais", d.ender.endExt.cPais);
    Texto("Telefone", d.fone);
    Texto("Email", d.email);
    Texto("InscricaoMunicipal", d.IM);
    Texto("InscricaoEstadual", d.IE);
    Texto("xPais", d.xPais);
    Texto("TipoServico", d.TipoServico);
  }
  const TDadosimovel& im = r.imovel;
  Abrir("Imovel");
  Opcional("do Imovel.");
  // Filled by the registration or the cCIB code; an address alone doesn't do it.
  if (!im.inscImobFisc.empty() || !im.cCIB.empty() || GerarSecaoOpcional) {
    Texto("inscImobFisc", im.inscImobFisc);
    Texto("cCIB", im.cCIB);
    Texto("CEP", im.ender.CEP);
    Texto("Logradouro", im.ender.xLgr);
    Texto("Numero", im.ender.nro);
    Texto("Complemento", im.ender.xCpl);
    Texto("Bairro", im.ender.xBairro);
    Texto("cEndPost", im.ender.endExt.cEndPost);
    Texto("xCidade", im.ender.endExt.xCidade);
    Texto("xEstProvReg", im.ender.endExt.xEstProvReg);
  }
  const TdocumentosCollection& docs = r.valores.gReeRepRes.documentos;
  for (std::size_t n = 0; n < docs.Count(); ++n) {
    const TdocumentosCollectionItem& x = docs[n];
    Abrir("Documentos" + comZeros(static_cast<int>(n) + 1, 4));
    if (n == 0) NotaIndice(1000, 4);
    // The keys for a national electronic document, another fiscal document and a document of
    // another kind are all written for each entry. Those that don't apply carry whatever their
    // fields hold, so a reader has to go by which ones are filled.
    Texto("tipoChaveDFe", tipoChaveDFeToStr(x.dFeNacional.tipoChaveDFe));
    Texto("chaveDFe", x.dFeNacional.ChaveDFe);
    Inteiro("cMunDocFiscal", x.docFiscalOutro.cMunDocFiscal);
    Texto("nDocFiscal", x.docFiscalOutro.nDocFiscal);
    Texto("xDocFiscal", x.docFiscalOutro.xDocFiscal);
    Texto("nDoc", x.docOutro.nDoc);
    Texto("xDoc", x.docOutro.xDoc);
    Texto("CNPJCPF", x.fornec.CNPJCPF);
    Texto("NIF", x.fornec.NIF);
    Texto("cNaoNIF", NaoNIFToStr(x.fornec.cNaoNIF));
    Texto("xNome", x.fornec.xNome);
    Data("dtEmiDoc", x.dtEmiDoc);
    Data("dtCompDoc", x.dtCompDoc);
    Texto("tpReeRepRes", tpReeRepResToStr(x.tpReeRepRes));
    Texto("xTpReeRepRes", x.xTpReeRepRes);
    Numero("vlrReeRepRes", x.vlrReeRepRes);
  }
  const TgIBSCBS& g = r.valores.trib.gIBSCBS;
  Abrir("gIBSCBS");
  Texto("CST", CSTIBSCBSToStr(g.CST));
  Texto("cClassTrib", g.cClassTrib);
  Texto("cCredPres", CredPresToStr(g.cCredPres));
  // A nested group of gIBSCBS turned into a flat section, as an INI file has a single level. The
  // one for the issued invoice has to carry another name, gTribRegularNFSe, because Abrir would
  // otherwise reopen this one and mix the two.
  Abrir("gTribRegular");
  Texto("CSTReg", CSTIBSCBSToStr(g.gTribRegular.CSTReg));
  Texto("cClassTribReg", g.gTribRegular.cClassTribReg);
  Abrir("gDif");
  Numero("pDifUF", g.gDif.pDifUF);
  Numero("pDifMun", g.gDif.pDifMun);
  Numero("pDifCBS", g.gDif.pDifCBS);

  // From here on the figures come from infNFSe, the issued invoice, and no longer from the
  // declaration in r.
  const TIBSCBSNfse& f = NFSe.infNFSe.IBSCBS;
  Abrir("IBSCBSNFSE");
  Inteiro("cLocalidadeIncid", f.cLocalidadeIncid);
  Texto("xLocalidadeIncid", f.xLocalidadeIncid);
  Numero("pRedutor", f.pRedutor);
  Abrir("IBSCBSValoresNFSE");
  Numero("vBC", f.valores.vBC);
  Numero("vCalcReeRepRes", f.valores.vCalcReeRepRes);
  // The three blocks repeat one pattern, rate, reduction and effective rate, for state,
  // municipality and federal level, read from uf, mun and fed.
  Numero("pIBSUF", f.valores.uf.pIBSUF);
  Numero("pRedAliqUF", f.valores.uf.pRedAliqUF);
  Numero("pAliqEfetUF", f.valores.uf.pAliqEfetUF);
  Numero("pIBSMun", f.valores.mun.pIBSMun);
  Numero("pRedAliqMun", f.valores.mun.pRedAliqMun);
  Numero("pAliqEfetMun", f.valores.mun.pAliqEfetMun);
  Numero("pCBS", f.valores.fed.pCBS);
  Numero("pRedAliqCBS", f.valores.fed.pRedAliqCBS);
  Numero("pAliqEfetCBS", f.valores.fed.pAliqEfetCBS);
  const TtotCIBS& t = f.totCIBS;
  Abrir("TotCIBS");
  Numero("vTotNF", t.vTotNF);
  Abrir("gTribRegularNFSe");
  Numero("pAliqEfeRegIBSUF", t.gTribRegular.pAliqEfeRegIBSUF);
  Numero("vTribRegIBSUF", t.gTribRegular.vTribRegIBSUF);
  Numero("pAliqEfeRegIBSMun", t.gTribRegular.pAliqEfeRegIBSMun);
  Numero("vTribRegIBSMun", t.gTribRegular.vTribRegIBSMun);
  Numero("pAliqEfeRegCBS", t.gTribRegular.pAliqEfeRegCBS);
  Numero("vTribRegCBS", t.gTribRegular.vTribRegCBS);
  // Uses keys that also occur elsewhere, such as pIBSUF in IBSCBSValoresNFSE and vIBSUF in
  // TotgIBS. Texto replaces a key within the current section, so it is the separate section that
  // keeps these values apart.
  Abrir("gTribCompraGov");
  Numero("pIBSUF", t.gTribCompraGov.pIBSUF);
  Numero("vIBSUF", t.gTribCompraGov.vIBSUF);
  Numero("pIBSMun", t.gTribCompraGov.pIBSMun);
  Numero("vIBSMun", t.gTribCompraGov.vIBSMun);
  Numero("pCBS", t.gTribCompraGov.pCBS);
  Numero("vCBS", t.gTribCompraGov.vCBS);
  // Must be opened before vIBSUF and vIBSMun below are written. Without this line they would still
  // go to gTribCompraGov and replace the amounts stored there.
  Abrir("TotgIBS");
  Numero("vIBSTot", t.gIBS.vIBSTot);
  Numero("pCredPresIBS", t.gIBS.gIBSCredPres.pCredPresIBS);
  Numero("vCredPresIBS", t.gIBS.gIBSCredPres.vCredPresIBS);
  Numero("vDifUF", t.gIBS.gIBSUFTot.vDifUF);
  Numero("vIBSUF", t.gIBS.gIBSUFTot.vIBSUF);
  Numero("vDifMun", t.gIBS.gIBSMunTot.vDifMun);
  Numero("vIBSMun", t.gIBS.gIBSMunTot.vIBSMun);
  // Same reason as for TotgIBS: vCBS was already written in gTribCompraGov and needs a section of
  // its own here.
  Abrir("TotgCBS");
  Numero("vDifCBS", t.gCBS.vDifCBS);
  Numero("vCBS", t.gCBS.vCBS);
  Numero("pCredPresCBS", t.gCBS.gCBSCredPres.pCredPresCBS);
  Numero("vCredPresCBS", t.gCBS.gCBSCredPres.vCredPresCBS);
}

// The sections of single provider families: rooms, expenses, generic fields and taxes.
void TNFSeIniWriter::GerarListasDeFamilias() {
  // With comments, section 1 of an empty family still tells how the family is numbered.
  if (Documentar) {
    // These tests are the reverse of the loops below, so a family gets its notes either here or in
    // its first real section, not in both. The section name and the numbers given to NotaIndice
    // have to match those of the loop.
    if (NFSe.Quartos.Count() == 0) {
      Abrir("Quartos001");
      NotaIndice(999, 3);
      Opcional("dos Quartos - Provedor iiBrasil");
    }
    if (NFSe.Despesa.Count() == 0) {
      Abrir("Despesas001");
      NotaIndice(999, 3);
      Opcional("das Despesas - Provedor Infisc (layout próprio)");
    }
    if (NFSe.Genericos.Count() == 0) {
      Abrir("Genericos1");
      NotaIndice(9, 1);
      Opcional("dos Genericos - Provedor IPM (layout próprio)");
    }
    if (NFSe.Servico.Imposto.Count() == 0) {
      Abrir("Impostos001");
      NotaIndice(999, 3);
    }
  }
  for (std::size_t n = 0; n < NFSe.Quartos.Count(); ++n) {
    const TQuartoCollectionItem& q = NFSe.Quartos[n];
    Abrir("Quartos" + comZeros(static_cast<int>(n) + 1, 3));
    // The notes are added before the keys so that they stand at the top of the first section;
    // later rooms get none.
    if (n == 0) {
      NotaIndice(999, 3);
      Opcional("dos Quartos - Provedor iiBrasil");
    }
    Inteiro("CodigoInternoQuarto", q.CodigoInternoQuarto);
    Inteiro("QtdHospedes", q.QtdHospedes);
    DataHora("CheckIn", q.CheckIn);
    Inteiro("QtdDiarias", q.QtdDiarias);
    Numero("ValorDiaria", q.ValorDiaria);
  }
  for (std::size_t n = 0; n < NFSe.Despesa.Count(); ++n) {
    const TDespesaCollectionItem& d = NFSe.Despesa[n];
    Abrir("Despesas" + comZeros(static_cast<int>(n) + 1, 3));
    if (n == 0) {
      NotaIndice(999, 3);
      Opcional("das Despesas - Provedor Infisc (layout próprio)");
    }
    Texto("nItemDesp", d.nItemDesp);
    Texto("xDesp", d.xDesp);
    // Written with DataHora, so an expense at midnight shows the date alone and one with a time
    // keeps it.
    DataHora("dDesp", d.dDesp);
    Numero("vDesp", d.vDesp);
  }
  for (std::size_t n = 0; n < NFSe.Genericos.Count(); ++n) {
    // The index has no leading zeros, in line with the width of 1 in the note: Genericos1,
    // Genericos2. It is built differently from the three-digit families, so take care when copying
    // a loop from one to the other.
    Abrir("Genericos" + std::to_string(n + 1));
    if (n == 0) {
      NotaIndice(9, 1);
      Opcional("dos Genericos - Provedor IPM (layout próprio)");
    }
    Texto("Titulo", NFSe.Genericos[n].Titulo);
    Texto("Descricao", NFSe.Genericos[n].Descricao);
  }
  const TImpostoCollection& im = NFSe.Servico.Imposto;
  // Taxes listed on the service, written with their code, description, rate and amount as they
  // are; nothing is added up or checked against the totals in other sections.
  for (std::size_t n = 0; n < im.Count(); ++n) {
    Abrir("Impostos" + comZeros(static_cast<int>(n) + 1, 3));
    if (n == 0) NotaIndice(999, 3);
    Inteiro("Codigo", im[n].Codigo);
    Texto("Descricao", im[n].Descricao);
    Numero("Aliquota", im[n].Aliquota);
    Numero("Valor", im[n].Valor);
  }
}

// The state decides whether the issuing body counts as given, and blanks don't count.
// GerarArquivoIni calls this for an issued invoice only.
void TNFSeIniWriter::GerarOrgaoGerador() {
  Abrir("OrgaoGerador");
  Opcional("do Orgão Gerador.");
  if (core::trimControl(NFSe.OrgaoGerador.Uf).empty() && !GerarSecaoOpcional) return;
  Texto("CodigoMunicipio", NFSe.OrgaoGerador.CodigoMunicipio);
  Texto("UF", NFSe.OrgaoGerador.Uf);
}

// The carrier's CPF/CNPJ decides, tested after trimming but written as it is. A name or plate
// without it fills nothing unless GerarSecaoOpcional is on.
void TNFSeIniWriter::GerarTransportadora() {
  const TDadosTransportadora& t = NFSe.Transportadora;
  Abrir("Transportadora");
  Opcional("da Transportadora.");
  if (core::trimControl(t.xCpfCnpjTrans).empty() && !GerarSecaoOpcional) return;
  Texto("xNomeTrans", t.xNomeTrans);
  Texto("xCpfCnpjTrans", t.xCpfCnpjTrans);
  Texto("xInscEstTrans", t.xInscEstTrans);
  Texto("xPlacaTrans", t.xPlacaTrans);
  Texto("xEndTrans", t.xEndTrans);
  Inteiro("cMunTrans", t.cMunTrans);
  Texto("xMunTrans", t.xMunTrans);
  Texto("xUFTrans", t.xUFTrans);
  Texto("xPaisTrans", t.xPaisTrans);
  Texto("vTipoFreteTrans", FreteToStr(t.vTipoFreteTrans));
}

// Filled in two steps: first the number of instalments, then the due date with what goes along
// with it.
void TNFSeIniWriter::GerarCondicaoPagamento() {
  const TCondicaoPagamento& c = NFSe.CondicaoPagamento;
  Abrir("CondicaoPagamento");
  Opcional("da Condição de Pagamento.");
  if (c.QtdParcela <= 0 && !GerarSecaoOpcional) return;
  Inteiro("QtdParcela", c.QtdParcela);
  Texto("Condicao", provider_.CondicaoPagToStr(c.Condicao));
  // With 3 instalments and no due date the section has just QtdParcela and Condicao.
  // InstrucaoPagamento, CodigoVencimento and DataCriacao hang on this test too, so they are left
  // out even when they have values.
  if (!temData(c.DataVencimento) && !GerarSecaoOpcional) return;
  Data("DataVencimento", c.DataVencimento);
  Texto("InstrucaoPagamento", c.InstrucaoPagamento);
  Inteiro("CodigoVencimento", c.CodigoVencimento);
  Data("DataCriacao", c.DataCriacao);
}

// Goes by the instalments actually in the list and doesn't look at QtdParcela, so the two can
// disagree: a count of zero leaves CondicaoPagamento unfilled while Parcelas01 and the rest are
// still written.
void TNFSeIniWriter::GerarParcelas() {
  const TParcelasCollection& p = NFSe.CondicaoPagamento.Parcelas;
  if (p.Count() == 0 && Documentar) {
    Abrir("Parcelas01");
    NotaIndice(99, 2);
  }
  for (std::size_t i = 0; i < p.Count(); ++i) {
    Abrir("Parcelas" + comZeros(static_cast<int>(i) + 1, 2));
    if (i == 0) NotaIndice(99, 2);
    Texto("Parcela", p[i].Parcela);
    Data("DataVencimento", p[i].DataVencimento);
    Numero("Valor", p[i].Valor);
    Texto("Condicao", provider_.CondicaoPagToStr(p[i].Condicao));
  }
}

// One section per copy address, numbered from 1 without leading zeros: the second address goes to
// Email2. The addresses of provider and taker are keys in their own sections and don't appear
// here.
void TNFSeIniWriter::GerarEmail() {
  const TemailCollection& e = NFSe.email;
  if (e.Count() == 0 && Documentar) {
    Abrir("Email1");
    NotaIndice(9, 1);
  }
  for (std::size_t i = 0; i < e.Count(); ++i) {
    Abrir("Email" + std::to_string(i + 1));
    if (i == 0) NotaIndice(9, 1);
    Texto("emailCC", e[i].emailCC);
  }
}

}  // namespace orvane::dfe::nfse
