#pragma once
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "dfe/common/component.h"
#include "dfe/common/errors.h"
#include "dfe/nfse/core/configuracoes.h"
#include "dfe/nfse/core/danfse.h"
#include "dfe/nfse/core/respostas.h"
#include "dfe/nfse/model/nfse.h"
#include "dfe/nfse/provider/provider.h"

// The NFS-e component: the settings (whose municipality picks the provider from the
// city table), the document list, the response objects and the current provider,
// through which every service is called. Without a provider every service raises
// "Nenhum provedor selecionado".
namespace orvane::dfe::nfse {

class EZAZiNFSeException : public EZAZiDFeException {
 public:
  using EZAZiDFeException::EZAZiDFeException;
};

enum class TStatusZAZiNFSe : std::uint8_t {
  stNFSeIdle, stNFSeRecepcao, stNFSeConsultaSituacao, stNFSeConsulta, stNFSeCancelamento, stNFSeSubstituicao,
  stNFSeImprimir, stNFSeEmail, stNFSeAbrirSessao, stNFSeFecharSessao, stNFSeAguardaProcesso,
  stNFSeEnvioWebService, stNFSeGerarToken, stNFSeConsultarEvento, stNFSeConsultarDFe, stNFSeConsultarParam,
  stNFSeConsultarSeqRps, stNFSeConsultarLinkNFSe, stNFSEObterDANFSE
};

class TZAZiNFSeX;

// One document of the list: the model with its RPS and NFS-e texts and file names.
class TNotaFiscal {
 public:
  explicit TNotaFiscal(TZAZiNFSeX& owner) : owner_(owner) {}
  TNFSe& NFSe() { return nfse_; }
  const TNFSe& NFSe() const { return nfse_; }
  std::string XmlRps;
  std::string XmlNfse;
  std::string XmlEspelho;
  std::string NomeArq;
  std::string NomeArqRps;
  bool Confirmada = false;
  std::string Alertas;
  // The DPS was sent and the answer could not be read: before it is sent again the
  // provider asks the service whether it holds it.
  bool SituacaoDesconhecida = false;

  // Prints this note through the component's DANFSE, or makes its PDF (to the print
  // component's folder, or into `saida`); each raises "Componente DANFSE não
  // associado." without one.
  void Imprimir();
  void ImprimirPDF();
  void ImprimirPDF(std::ostream& saida);
  // The NFS-e text as it goes out of the note: with the UTF-8 declaration in front
  // unless its first 50 characters declare UTF-8 already (another declaration it
  // carried is dropped); empty when there is no text.
  std::string XmlNfseComDeclaracao() const;
  // Writes the NFS-e text (UTF-8, XmlNfseComDeclaracao) into `saida`; a note never
  // sent writes its RPS, generated when there is none yet.
  bool GravarStream(std::ostream& saida);
  // Mails this note through the component's mail link: its NFS-e as
  // "<identifier>-nfse.xml" and, with `enviaPDF` and a DANFSE, the DANFSe's PDF,
  // deleted afterwards unless `manterPDFSalvo`. "Componente ZAZiMail não associado"
  // without a link.
  void EnviarEmail(const std::string& para, const std::string& assunto, const std::vector<std::string>& mensagem,
                   bool enviaPDF = true, const std::vector<std::string>& cc = {},
                   const std::vector<std::string>& anexos = {}, const std::vector<std::string>& replyTo = {},
                   bool manterPDFSalvo = true, const std::vector<std::string>& bcc = {});
  // The RPS text from the document, through the provider's writer.
  std::string GerarXML();
  // Reads the text into the document through the provider's reader; the text goes to
  // XmlNfse, XmlEspelho or XmlRps by what the reader found.
  bool LerXML(const std::string& xml);
  // The document from INI interchange text, and as such a text, through the provider.
  bool LerArqIni(const std::string& ini);
  std::string GerarNFSeIni();
  // Stores the NFS-e text after reading it into the document.
  void SetXmlNfse(const std::string& xml);
  // Saves the NFS-e (txmlNFSe: identifier + "-nfse.xml" unless named) or the RPS
  // (identifier + "-rps.xml"). A note without NFS-e text is not saved as an NFS-e
  // (false); texts are written as UTF-8.
  bool GravarXML(const std::string& nome = {}, const std::filesystem::path& pasta = {},
                 TtpXML tipo = TtpXML::txmlNFSe);
  // The full name of the RPS file: `nome` (default: the identifier + "-rps.xml") in
  // `pasta` (default: the RPS folder of the note).
  std::filesystem::path CalcularNomeArquivoCompleto(const std::string& nome, const std::filesystem::path& pasta) const;

 private:
  TZAZiNFSeX& owner_;
  TNFSe nfse_;
};

class TNotasFiscais {
 public:
  explicit TNotasFiscais(TZAZiNFSeX& owner) : owner_(owner) {}
  // No batch sent nor answer of a city holds this many notes: a list that would pass it
  // is refused ("A lista passa de 10000 notas: ..."), so an answer of many tiny note
  // elements cannot fill the memory one note at a time.
  static constexpr std::size_t kMaximo = 10000;
  TNotaFiscal& New();
  std::size_t Count() const { return itens_.size(); }
  TNotaFiscal& operator[](std::size_t i) { return *itens_.at(i); }
  const TNotaFiscal& operator[](std::size_t i) const { return *itens_.at(i); }
  void Clear() { itens_.clear(); sorted_ = false; }
  std::string NumeroLote;
  bool Transacao = true;
  std::string XMLLoteOriginal;
  std::string XMLLoteAssinado;

  // Prints every note through the component's DANFSE, or makes their PDF; raises
  // "Componente DANFSE não associado." without one.
  void Imprimir();
  void ImprimirPDF();
  void ImprimirPDF(std::ostream& saida);
  // Adds a note read from the text; a text the reader refuses adds nothing (the
  // exception goes on). True when the list is not empty.
  bool LoadFromString(const std::string& xml, bool gerarNFSe = false);
  // The same from a file; the note's NomeArqRps (a "-rps.xml" file) or NomeArq gets the
  // file's name.
  bool LoadFromFile(const std::filesystem::path& arquivo, bool gerarNFSe = false);
  // The same from a stream, read whole from its start.
  bool LoadFromStream(std::istream& entrada, bool gerarNFSe = false);
  // Adds a note read from INI interchange text; a text the reader refuses adds nothing
  // (the exception goes on). True when the list is not empty.
  bool LoadFromIni(const std::string& ini);
  // The INI text of the first note; empty for an empty list.
  std::string GerarIni();
  // Each NFS-e of a batch text as a note of its own.
  bool LoadFromLoteNfseString(const std::string& xml);
  bool LoadFromLoteNfseStream(std::istream& entrada);
  // A batch file read whole as one note, its RPS generated; the note is named after
  // its identifier ("-nfse.xml"), or after the file when that is an RPS file.
  bool LoadFromLoteNfse(const std::filesystem::path& arquivo);
  // Saves every note's NFS-e into the folder of `caminho`, each under its own
  // identifier; with a file name and more than one note it refuses (false), for one
  // name cannot hold several notes.
  bool GravarXML(const std::filesystem::path& caminho = {});
  // Binary searches on the list sorted by the key each one searches (the list stays
  // in that order afterwards); none when no note has the key.
  TNotaFiscal* FindByRps(const std::string& numeroRps);
  TNotaFiscal* FindByNFSe(const std::string& numeroNFSe);
  TNotaFiscal* FindByCnpjCpfSerieRps(const std::string& cnpjCpf, const std::string& serie, const std::string& numeroRps);

 private:
  enum class Ordem { Nenhuma, Rps, NFSe, CnpjSerieRps };
  TZAZiNFSeX& owner_;
  std::vector<std::unique_ptr<TNotaFiscal>> itens_;
  bool sorted_ = false;
  Ordem ordem_ = Ordem::Nenhuma;
};

class TZAZiNFSeX : public TZAZiDFe {
 public:
  TZAZiNFSeX();
  ~TZAZiNFSeX() override;

  TConfiguracoesNFSe Configuracoes{this};
  TNotasFiscais NotasFiscais{*this};
  TWebServices WebService;
  TStatusZAZiNFSe Status() const { return status_; }
  void SetStatus(TStatusZAZiNFSe s);
  IZAZiNFSeXProvider* Provider() const { return provider_.get(); }
  // The print component (not owned; it unlinks itself when destroyed).
  TZAZiNFSeXDANFSeClass* DANFSE() const { return danfse_; }
  void SetDANFSE(TZAZiNFSeXDANFSeClass* d);

  // Reloads the city table into Configuracoes.Params: the file IniServicos names, else
  // "ZAZiNFSeXServicos.ini" beside the executable. False when neither exists.
  bool LerCidades();
  // Asks the factory for the provider of the current settings and copies its
  // capabilities into the settings; none when the factory has no class.
  void SetProvider();
  // Provider and version bypassing the city table.
  void SetProvedor(TnfseProvedor provedor, TVersaoNFSe versao);

  std::string GetNumID(const TNFSe* nfse) const;
  std::string GerarIntegridade(const std::string& xml) const;
  // The public query link of an NFS-e from the city table's template for the
  // configured environment, on the first note (an empty document when there is none).
  std::string LinkNFSe(const std::string& numNFSe, const std::string& codVerificacao, const std::string& chaveAcesso,
                       const std::string& valorServico, const std::string& id = {});

  // Services.
  void GerarLote(const std::string& lote, int qMaxRps = 50, TmodoEnvio modo = TmodoEnvio::meAutomatico);
  void Emitir(const std::string& lote, TmodoEnvio modo = TmodoEnvio::meAutomatico, bool imprimir = true);
  // The emission in two steps, so that the very message that goes can be kept first:
  // the message of the notes built, signed and validated into WebService.Emite
  // (ArquivoEnvio), nothing sent (false with the errors); then a message kept so sent
  // as it is, its answer read as Emitir reads it (no query after it, no print).
  bool PrepararEmissao(const std::string& lote, TmodoEnvio modo = TmodoEnvio::meAutomatico);
  void EmitirMensagem(const std::string& lote, const std::string& mensagem, TmodoEnvio modo = TmodoEnvio::meAutomatico);
  void ConsultarSituacao(const std::string& protocolo, const std::string& numLote = {});
  void ConsultarLoteRps(const std::string& protocolo, const std::string& numLote = {});
  void ConsultarNFSePorRps(const std::string& numRps, const std::string& serie, const std::string& tipo,
                           const std::string& codVerificacao = {}, const std::string& cnpjTomador = {},
                           const std::string& numLote = {});
  // The national layout's declaration, by its key (number and identifier alike) or by
  // its number and series.
  void ConsultarDPSPorChave(const std::string& chave);
  void ConsultarDPSPorNumero(const std::string& numero, const std::string& serie);
  void ConsultarLinkNFSe(const TInfConsultaLinkNFSe& inf);
  // The NFS-e queries: each clears ConsultaNFSe, asks for XML, writes the query type
  // and its fields into InfConsultaNFSe and runs ConsultarNFSe.
  void ConsultarNFSePorNumero(const std::string& numero, int pagina = 1);
  void ConsultarNFSePorFaixa(const std::string& numeroInicial, const std::string& numeroFinal, int pagina = 1);
  void ConsultarNFSePorPeriodo(DateTime dataInicial, DateTime dataFinal, int pagina = 1,
                               const std::string& numeroLote = {}, TtpPeriodo tipoPeriodo = TtpPeriodo::tpEmissao);
  void ConsultarNFSePorChave(const std::string& chave);
  void ConsultarNFSeServicoPrestadoPorNumero(const std::string& numero, int pagina = 1, DateTime dataInicial = {},
                                             DateTime dataFinal = {}, TtpPeriodo tipoPeriodo = TtpPeriodo::tpEmissao);
  void ConsultarNFSeServicoPrestadoPorPeriodo(DateTime dataInicial, DateTime dataFinal, int pagina = 1,
                                              TtpPeriodo tipoPeriodo = TtpPeriodo::tpEmissao);
  void ConsultarNFSeServicoPrestadoPorTomador(const std::string& cnpj, const std::string& inscMun, int pagina = 1,
                                              DateTime dataInicial = {}, DateTime dataFinal = {},
                                              TtpPeriodo tipoPeriodo = TtpPeriodo::tpEmissao);
  void ConsultarNFSeServicoPrestadoPorIntermediario(const std::string& cnpj, const std::string& inscMun,
                                                    int pagina = 1, DateTime dataInicial = {},
                                                    DateTime dataFinal = {},
                                                    TtpPeriodo tipoPeriodo = TtpPeriodo::tpEmissao);
  void ConsultarNFSeServicoTomadoPorNumero(const std::string& numero, int pagina = 1, DateTime dataInicial = {},
                                           DateTime dataFinal = {}, TtpPeriodo tipoPeriodo = TtpPeriodo::tpEmissao);
  void ConsultarNFSeServicoTomadoPorPeriodo(DateTime dataInicial, DateTime dataFinal, int pagina = 1,
                                            TtpPeriodo tipoPeriodo = TtpPeriodo::tpEmissao);
  void ConsultarNFSeServicoTomadoPorPrestador(const std::string& cnpj, const std::string& inscMun, int pagina = 1,
                                              DateTime dataInicial = {}, DateTime dataFinal = {},
                                              TtpPeriodo tipoPeriodo = TtpPeriodo::tpEmissao);
  void ConsultarNFSeServicoTomadoPorTomador(const std::string& cnpj, const std::string& inscMun, int pagina = 1,
                                            DateTime dataInicial = {}, DateTime dataFinal = {},
                                            TtpPeriodo tipoPeriodo = TtpPeriodo::tpEmissao);
  void ConsultarNFSeServicoTomadoPorIntermediario(const std::string& cnpj, const std::string& inscMun, int pagina = 1,
                                                  DateTime dataInicial = {}, DateTime dataFinal = {},
                                                  TtpPeriodo tipoPeriodo = TtpPeriodo::tpEmissao);
  // Every field of the request given, as it is.
  void ConsultarNFSeGenerico(const TInfConsultaNFSe& inf);
  void ConsultarNFSe();
  void CancelarNFSe(TInfCancelamento& inf);
  void SubstituirNFSe(const std::string& numNFSe, const std::string& serieNFSe, const std::string& codCancelamento,
                      const std::string& motCancelamento, const std::string& numLote, const std::string& codVerificacao,
                      const std::string& numNFSeSub);
  // The same from a cancellation record; a municipality of 0 becomes the configured one,
  // in the caller's record too.
  void SubstituirNFSe(TInfCancelamento& inf);
  void EnviarEvento(const TInfEvento& inf);
  // Every event of the note; every event of one type; the one of that sequence (1 when
  // none is given).
  void ConsultarEvento(const std::string& chave);
  void ConsultarEvento(const std::string& chave, TtpEvento tpEvento);
  void ConsultarEvento(const std::string& chave, TtpEvento tpEvento, int numSeq);
  void ConsultarDFe(const std::string& cnpj, int nsu);
  void ConsultarDFe(int nsu);
  void ConsultarDFe(const std::string& chave);
  void GerarToken();
  // The municipality's parameters of one kind (rates, benefits, ...) for a service and
  // a month; the municipality is the configured one.
  void ConsultarParametros(TParamMunic tipo, const std::string& codigoServico, DateTime competencia,
                           const std::string& numeroBeneficio);
  void ConsultarSeqRps();
  void ObterDANFSE(const std::string& chave);

  // Through the mail link (MAIL), with the mail status meanwhile and idle again
  // afterwards, also when the sending fails; without a link it refuses.
  void EnviarEmail(const TMensagemDFe& mensagem);

  // A reason text as sent: CR LF and lone CR and LF become ";", accents and anything
  // outside printable ASCII become plain letters or blanks.
  static std::string NormalizarMotivo(const std::string& texto);

  TGeralConf& ConfGeral() override { return Configuracoes.Geral; }
  TArquivosConf& ConfArquivos() override { return Configuracoes.Arquivos; }
  TWebServicesConf& ConfWebServices() override { return Configuracoes.WebServices; }
  TCertificadosConf& ConfCertificados() override { return Configuracoes.Certificados; }
  bool TemCertificado() const override;
  std::shared_ptr<const platform::dfe::Certificate> Certificado() override;
  const platform::dfe::XmlSigner& Assinador() override;
  void SetCertificado(std::shared_ptr<const platform::dfe::Certificate> c);
  // The secret behind a settings reference.
  std::string Segredo(const std::string& referencia, const std::string& oQue) const;

 private:
  IZAZiNFSeXProvider& ExigirProvider() const;
  // Clears ConsultaNFSe for a new query of that type, asking for XML.
  TInfConsultaNFSe& NovaConsultaNFSe(TtpConsulta tipo);
  friend class TGeralConfNFSe;
  friend class TZAZiNFSeXDANFSeClass;
  friend class TNotaFiscal;
  TZAZiNFSeXDANFSeClass* danfse_ = nullptr;
  IZAZiNFSeXProviderPtr provider_;
  TStatusZAZiNFSe status_ = TStatusZAZiNFSe::stNFSeIdle;
  std::shared_ptr<const platform::dfe::Certificate> certificate_;
  std::unique_ptr<platform::dfe::XmlSigner> signer_;
};

}  // namespace orvane::dfe::nfse
