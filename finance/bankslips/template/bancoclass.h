#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/datetime.h"
#include "finance/bankslips/core/enums.h"
#include "finance/bankslips/core/remessa.h"
#include "finance/bankslips/core/titulo.h"
#include "finance/bankslips/template/calcdigito.h"
#include "finance/bankslips/template/cnabfield.h"
#include "finance/bankslips/template/retorno.h"

namespace orvane::finance::bankslips {

class TZAZiBanco;
class TZAZiBoleto;
class TZAZiCedente;

// The template bank layout: every bank layout derives from it, sets its constants
// in its constructor and overrides only the operations in which its bank differs.
// The virtual operations keep the slot order of the layouts (the comments give it).
class TZAZiBancoClass {
 public:
  explicit TZAZiBancoClass(TZAZiBanco& owner);
  virtual ~TZAZiBancoClass();
  TZAZiBancoClass(const TZAZiBancoClass&) = delete;
  TZAZiBancoClass& operator=(const TZAZiBancoClass&) = delete;

  // --- read-only views of the constants ----------------------------------------
  TZAZiBanco& ZAZiBanco() const { return *fpAOwner; }
  int Numero() const { return fpNumero; }
  int Digito() const { return fpDigito; }
  const std::string& Nome() const { return fpNome; }
  TZAZiCalcDigito& Modulo() { return fpModulo; }
  int TamanhoMaximoNossoNum() const { return fpTamanhoMaximoNossoNum; }
  void setTamanhoMaximoNossoNum(int v) { fpTamanhoMaximoNossoNum = v; }
  int TamanhoNumeroDocumento() const { return fpTamanhoNumeroDocumento; }
  int TamanhoAgencia() const { return fpTamanhoAgencia; }
  int TamanhoConta() const { return fpTamanhoConta; }
  int TamanhoCarteira() const { return fpTamanhoCarteira; }
  const TStringList& OrientacoesBanco() const { return fpOrientacoesBanco; }
  const std::string& CodigosMoraAceitos() const { return fpCodigosMoraAceitos; }
  const std::string& CodigosGeracaoAceitos() const { return fpCodigosGeracaoAceitos; }
  std::string LocalPagamento() { return GetLocalPagamento(); }
  int NumeroCorrespondente() const { return fpNumeroCorrespondente; }
  int LayoutVersaoArquivo() const { return fpLayoutVersaoArquivo; }
  int LayoutVersaoLote() const { return fpLayoutVersaoLote; }
  int CasasDecimaisMoraJuros() const { return fpCasasDecimaisMoraJuros; }
  int ModuloMultiplicadorInicial() const { return fpModuloMultiplicadorInicial; }
  int ModuloMultiplicadorFinal() const { return fpModuloMultiplicadorFinal; }
  int ModuloMultiplicadorAtual() const { return fpModuloMultiplicadorAtual; }
  const std::string& CodParametroMovimento() const { return fpCodParametroMovimento; }
  const std::string& DensidadeGravacao() const { return fpDensidadeGravacao; }
  // Batch counters of one CNAB 240 remittance: records and titles of the batch and
  // its total value, kept by detail writers, read and cleared by the 240 trailer.
  int QtdRegsLote() const { return fpQtdRegsLote; }
  void setQtdRegsLote(int v) { fpQtdRegsLote = v; }
  int QtdRegsCobranca() const { return fpQtdRegsCobranca; }
  void setQtdRegsCobranca(int v) { fpQtdRegsCobranca = v; }
  double VlrRegsCobranca() const { return fpVlrRegsCobranca; }
  void setVlrRegsCobranca(double v) { fpVlrRegsCobranca = v; }

  // Whether the layout writes the detail records of a remittance of this layout.
  // The template writes none, so the driver refuses its remittances.
  virtual bool PossuiRemessa(TZAZiLayoutRemessa layout) const;

  // --- slots --------------------------------------------------------------------
  /* 0 */ virtual std::string GetLocalPagamento();
  /* 1 */ virtual std::string CalcularDVCodigoBarras(const std::string& codigoBarras);
  /* 2 */ virtual std::string DefineFatorVencimento(core::Date vencimento);
  /* 3 */ virtual std::string DefineValorMoraJuros(int tamanho, const TZAZiTitulo& titulo);
  /* 4 */ virtual std::string DefineBaseDigitoNossoNumero(const TZAZiTitulo& titulo);
  /* 5 */ virtual std::string DefineDigitoModulo();
  /* 6 */ virtual std::string DefineCampoLivreCodigoBarras(const TZAZiTitulo& titulo);
  /* 7 */ virtual void DefineNossoNumeroRemessa(std::string& nossoNumero, std::string& digito,
                                                const TZAZiTitulo& titulo);
  /* 8 */ virtual std::string MontaInstrucoesCNAB400(const TZAZiTitulo& titulo, int nRegistro);
  /* 9 */ virtual std::string DefineEspecieDoc(const TZAZiTitulo& titulo);
  /* 10 */ virtual std::string DefineTipoInscricaoSacado(const TZAZiTitulo& titulo);
  /* 11 */ virtual std::string DefineTipoInscricaoAvalista(const TZAZiTitulo& titulo);
  /* 12 */ virtual std::string DefineCarteiraEnvio(const TZAZiTitulo& titulo);
  /* 13 */ virtual std::string DefineCodigosInstrucao(const TZAZiTitulo& titulo);
  /* 14 */ virtual std::string DefineCaracTitulo(const TZAZiTitulo& titulo);
  /* 15 */ virtual std::string DefineCodigoNegativacao(const TZAZiTitulo& titulo);
  /* 16 */ virtual std::string DefineTipoDiasProtesto(const TZAZiTitulo& titulo);
  /* 17 */ virtual std::string DefineAceite(const TZAZiTitulo& titulo);
  /* 18 */ virtual std::string DefineCodigoMoraJuros(const TZAZiTitulo& titulo);
  /* 19 */ virtual std::string DefineDataMoraJuros(const TZAZiTitulo& titulo, std::string_view formato);
  /* 20 */ virtual std::string DefineCodigoDesconto(const TZAZiTitulo& titulo);
  /* 21 */ virtual std::string DefineDataDesconto(const TZAZiTitulo& titulo, std::string_view formato);
  /* 22 */ virtual std::string DefineCodigoMulta(const TZAZiTitulo& titulo);
  /* 23 */ virtual std::string DefineDataMulta(const TZAZiTitulo& titulo, std::string_view formato);
  /* 24 */ virtual std::string DefineNossoNumeroRetorno(const CnabLine& linha);
  /* 25 */ virtual int DefineTamanhoConta();
  /* 26 */ virtual int DefineTamanhoAgencia();
  /* 27 */ virtual int DefinePosicaoNossoNumeroRetorno();
  /* 28 */ virtual int DefineTamanhoNossoNumeroRetorno();
  /* 29 */ virtual int DefinePosicaoCarteiraRetorno();
  /* 30 */ virtual std::string DefineDataOcorrenciaRetorno(const CnabLine& linha);
  /* 31 */ virtual std::string DefineSeuNumeroRetorno(const CnabLine& linha);
  /* 32 */ virtual std::string DefinerCnpjCPFRetorno240(const CnabLine& linha);
  /* 33 */ virtual std::string DefineNumeroDocumentoRetorno(const CnabLine& linha);
  /* 34 */ virtual int DefinePosicaoAgenciaRetorno();
  /* 35 */ virtual int DefinePosicaoAgenciaDigiretorno();
  /* 36 */ virtual int DefinePosicaoContaRetorno();
  /* 37 */ virtual int DefinePosicaoContaDigitoRetorno();
  /* 38 */ virtual void DefineRejeicaoComplementoRetorno(const CnabLine& linha, TZAZiTitulo& titulo);
  /* 39 */ virtual void DefineCanalLiquidacaoRetorno240(const CnabLine& linha, TZAZiTitulo& titulo);
  /* 40 */ virtual std::string DefineTipoInscricaoCedente();
  /* 41 */ virtual std::string DefineResponEmissao();
  /* 42 */ virtual std::string DefineConvenio(int tamanho);
  /* 43 */ virtual std::string DefineDigitoAgencia();
  /* 44 */ virtual std::string DefineDigitoConta();
  /* 45 */ virtual std::string DefineDigitoAgenciaConta();
  /* 46 */ virtual std::string DefineComplementoHeader240();
  /* 47 */ virtual std::string DefineCodigoBeneficiario();
  /* 48 */ virtual std::string DefineTipoDocumento();
  /* 49 */ virtual std::string DefineAceiteImpressao(const TZAZiTitulo& titulo);
  /* 50 */ virtual void EhObrigatorioAgencia();
  /* 51 */ virtual void EhObrigatorioAgenciaDV();
  /* 52 */ virtual void EhObrigatorioConta();
  /* 53 */ virtual void EhObrigatorioContaDV();
  /* 54 */ virtual void EhObrigatorioNomeBeneficiario();
  /* 55 */ virtual void NaoPermiteFiltroWSNenhum();
  /* 56 */ virtual std::string CalcularDigitoVerificador(const TZAZiTitulo& titulo);
  /* 57 */ virtual int CalcularTamMaximoNossoNumero(const std::string& carteira, const std::string& nossoNumero,
                                                    const std::string& convenio);
  /* 58 */ virtual std::string TipoDescontoToString(TZAZiTipoDesconto valor);
  /* 59 */ virtual std::string TipoOcorrenciaToDescricao(TZAZiTipoOcorrencia tipo);
  /* 60 */ virtual TZAZiTipoOcorrencia CodOcorrenciaToTipo(int codigo);
  /* 61 */ virtual std::string TipoOcorrenciaToCod(TZAZiTipoOcorrencia tipo);
  // Both overloads are virtual; a layout overriding one adds `using
  // TZAZiBancoClass::CodMotivoRejeicaoToDescricao;` to keep the other visible.
  /* 62 */ virtual std::string CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia tipo, int codMotivo);
  /* 63 */ virtual std::string CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia tipo, const std::string& codMotivo);
  /* 64 */ virtual std::string CompOcorrenciaOutrosDadosToDescricao(TZAZiComplementoOcorrenciaOutrosDados v);
  /* 65 */ virtual std::string CompOcorrenciaOutrosDadosToCodigo(TZAZiComplementoOcorrenciaOutrosDados v);
  /* 66 */ virtual TZAZiTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo);
  /* 67 */ virtual std::string TipoOcorrenciaToCodRemessa(TZAZiTipoOcorrencia tipo);
  /* 68 */ virtual std::string MontarCodigoBarras(const TZAZiTitulo& titulo);
  /* 69 */ virtual std::string MontarCampoNossoNumero(const TZAZiTitulo& titulo);
  /* 70 */ virtual std::string MontarLinhaDigitavel(const std::string& codigoBarras, const TZAZiTitulo& titulo);
  /* 71 */ virtual std::string MontarCampoCodigoCedente(const TZAZiTitulo& titulo);
  /* 72 */ virtual std::string MontarCampoCarteira(const TZAZiTitulo& titulo);
  /* 73 */ virtual void GerarRegistroHeader400(int numeroRemessa, TCnabRemessa& aRemessa);
  /* 74 */ virtual std::string GerarRegistroHeader240(int numeroRemessa);
  /* 75 */ virtual void GerarRegistroTransacao400(TZAZiTitulo& titulo, TCnabRemessa& aRemessa);
  /* 76 */ virtual std::string GerarRegistroTransacao240(TZAZiTitulo& titulo);
  /* 77 */ virtual void GerarRegistroTrailler400(TCnabRemessa& aRemessa);
  /* 78 */ virtual std::string GerarRegistroTrailler240(TCnabRemessa& aRemessa);
  /* 79 */ virtual void LerRetorno400(const TLinhasRetorno& aRetorno);
  /* 80 */ virtual void LerRetorno240(const TLinhasRetorno& aRetorno);
  /* 81 */ virtual void LerRetorno400Transacao4(TZAZiTitulo& titulo, const CnabLine& linha);
  /* 82 */ virtual double CalcularPadraoJuros(const TZAZiTitulo& titulo);
  /* 83 */ virtual double CalcularPadraoMulta(const TZAZiTitulo& titulo);
  /* 84 */ virtual std::string CalcularNomeArquivoRemessa();
  // Raises when the beneficiary of a return file is not the configured one. Agency
  // and account are compared as whole numbers (the account against `CodigoCedente`
  // with `aValidaCodCedente`), the digits when the file gives them (a blank digit
  // column gives none), the CNPJ/CPF when the file has one. Nothing is compared
  // with `LeCedenteRetorno`.
  /* 85 */ virtual bool ValidarDadosRetorno(const std::string& aAgencia, const std::string& aContaCedente,
                                            const std::string& aCNPJCPF, bool aValidaCodCedente,
                                            const std::string& aAgenciaDigito, const std::string& aContaDigito);

  // --- beyond the slots -----------------------------------------------------------
  // The columns of a CNAB 240 segment T that name the title's beneficiary: its
  // agency and its account (or, with `codigoCedente`, its beneficiary code), where
  // the bank's segment P writes them. The template's are the FEBRABAN columns.
  struct ColunasBeneficiario {
    std::uint16_t agencia, tamanhoAgencia, conta, tamanhoConta;
    bool codigoCedente = false;
  };
  virtual ColunasBeneficiario ColunasBeneficiarioSegmentoT();

  // The record structure of a return file, checked whole before the layout's reader
  // takes any field of it (ConferirRetorno240 and ConferirRetorno400). A record the
  // layout does not know, a record out of its place or repeated, and a count of the
  // trailers that does not add up refuse the file, naming the line and the columns.
  //
  // The segments of a CNAB 240 detail (type 3) this layout reads, the title's first
  // segment T among them; the template's are T and U. A title has one segment T
  // and at most one segment U; other segments may repeat.
  virtual std::string_view SegmentosRetorno240();
  // The record types (column 1) of the CNAB 400 return `aRetorno` between its header
  // (0) and its trailer (9); the template's is the detail, 1.
  virtual std::string_view TiposRegistroRetorno400(const TLinhasRetorno& aRetorno);
  // A count or total of a CNAB 400 trailer: the columns that hold it and what it
  // counts (every record of the file, the detail records of type `tipo`, or the sum
  // of the amount at `colunaValor` of those details, in cents).
  struct TotalTrailer400 {
    enum class Conta : std::uint8_t { Registros, Detalhes, Soma };
    std::uint16_t coluna;
    std::uint8_t tamanho;
    Conta conta;
    std::string_view campo;
    char tipo = '1';
    std::uint16_t colunaValor = 0;
    std::uint8_t tamanhoValor = 0;
  };
  // The counts and totals of this layout's CNAB 400 trailer; the template's has none
  // beyond the sequence number of every record (columns 395 to 400).
  virtual std::span<const TotalTrailer400> TotaisTrailer400();
  // Refuse a return file whose records do not follow the CNAB 240 or 400 structure.
  void ConferirRetorno240(const TLinhasRetorno& aRetorno);
  void ConferirRetorno400(const TLinhasRetorno& aRetorno);

 protected:
  // Raises unless the segment T names the configured beneficiary (agency and
  // account as whole numbers, through ValidarDadosRetorno); nothing is compared
  // with `LeCedenteRetorno`.
  void ChecarBeneficiarioSegmentoT(const CnabLine& linha);
  // True for a CNAB 240 file without a batch, its header followed at once by its
  // trailer (a day without movement): it has no batch header to read the
  // beneficiary's data from, and no title.
  static bool semLote(const TLinhasRetorno& aRetorno);
  // Calls `ler` with every line after the header, in order, with the line's
  // 1-based number; an error of `ler` is raised again naming that line. Headers,
  // trailers and empty lines reach `ler` too: readers know records by their type.
  void LerLinhas(const TLinhasRetorno& aRetorno, const std::function<void(const CnabLine&, std::size_t)>& ler);
  // What a CNAB 240 return reader does with the segments of its titles: `T` fills the
  // title each segment T creates (after the beneficiary check of
  // ChecarBeneficiarioSegmentoT), `U` the title of the last segment T, and `outro`,
  // when given, is told of every other segment with the title of the last segment T
  // (ConferirRetorno240 has refused a file with a segment before its T).
  struct LeituraSegmentos240 {
    std::function<void(const CnabLine&, TZAZiTitulo&)> T;
    std::function<void(const CnabLine&, TZAZiTitulo&)> U;
    std::function<void(const CnabLine&, char, TZAZiTitulo*)> outro = nullptr;
    // The file's last line is its trailer and is passed over whatever it holds.
    bool semUltimaLinha = false;
  };
  // Empties the title list and reads the detail records (type 3 in column 8) of a
  // CNAB 240 return through LerLinhas; headers and trailers are known by their type
  // (ConferirRetorno240 has checked the structure of the whole file before).
  void LerSegmentos240(const TLinhasRetorno& aRetorno, const LeituraSegmentos240& leitura);
  // What a CNAB 400 return reader does with its detail records: the record types
  // (column 1) that are details, an optional check that runs before a detail's title
  // is created, and `detalhe`, which fills the title each detail creates.
  struct LeituraDetalhes400 {
    std::string_view tipos = "1";
    std::function<void(const CnabLine&)> conferir = nullptr;
    std::function<void(const CnabLine&, TZAZiTitulo&)> detalhe = nullptr;
    // The file's last line is its trailer and is passed over whatever it holds.
    bool semUltimaLinha = false;
  };
  // Empties the title list and reads the detail records of a CNAB 400 return through
  // LerLinhas; other records, the trailer among them, are known by their type.
  void LerDetalhes400(const TLinhasRetorno& aRetorno, const LeituraDetalhes400& leitura);
  // Adds the reason codes of a detail record that `regra` names to the title, each
  // with the layout's description under the title's occurrence.
  void LerMotivosRetorno(const CnabLine& linha, TZAZiTitulo& titulo, const RegraMotivos& regra);
  // The PIX payload of a return's dynamic charge: built from the location and the
  // transaction identifier when both are given; a payload that cannot be built
  // is left out (the title keeps none) and the file goes on.
  void GerarPixRetorno(TZAZiTitulo& titulo, std::string_view url, std::string_view txId);
  // Gives the nosso numero `largura` digits while it lives (a return read whole,
  // with its check digit) and the layout's own width again afterwards, also when
  // the reading fails.
  class LarguraNossoNumero {
   public:
    LarguraNossoNumero(TZAZiBancoClass& banco, int largura) : banco_(banco), antes_(banco.fpTamanhoMaximoNossoNum) {
      banco.fpTamanhoMaximoNossoNum = largura;
    }
    ~LarguraNossoNumero() { banco_.fpTamanhoMaximoNossoNum = antes_; }
    LarguraNossoNumero(const LarguraNossoNumero&) = delete;
    LarguraNossoNumero& operator=(const LarguraNossoNumero&) = delete;

   private:
    TZAZiBancoClass& banco_;
    int antes_;
  };
  // The CNAB 400 trailer of the layouts that number it by the file's lines: type
  // 9, blanks and the record's sequence (the lines written so far plus one).
  void GerarTrailler400PorLinhas(TCnabRemessa& aRemessa);
  TZAZiBoleto& Boleto() const;
  TZAZiCedente& Cedente() const;
  // The component's clock (the current civil date and time).
  core::DateTime Agora() const;
  // The 44-digit bar code of the title around the bank's 25-digit free field
  // (bank, currency, due factor, value, free field, check digit in position 5).
  std::string MontarCodigoBarrasCampoLivre(const TZAZiTitulo& titulo, const std::string& campoLivre);
  // Raises the wrong-bank message of the return readers unless `numero` is this bank.
  void checarBancoRetorno(std::int64_t numero) const;
  // Wraps an error of the reader at `linha` (1-based) so that it names the line and keeps its cause.
  [[noreturn]] void falhaLeitura(std::size_t linha) const;

  int fpDigito = 0;
  std::string fpNome = "Não definido";
  int fpNumero = 0;
  TZAZiCalcDigito fpModulo;
  int fpTamanhoAgencia = 4;
  int fpTamanhoCarteira = 0;
  int fpTamanhoConta = 10;
  TZAZiBanco* fpAOwner;
  int fpTamanhoMaximoNossoNum = 10;
  int fpTamanhoNumeroDocumento = 15;
  TStringList fpOrientacoesBanco;
  std::string fpCodigosMoraAceitos = "12";
  std::string fpCodigosGeracaoAceitos = "0123456789";
  int fpNumeroCorrespondente = 0;
  int fpLayoutVersaoArquivo = 0;
  int fpLayoutVersaoLote = 0;
  int fpCasasDecimaisMoraJuros = 2;
  int fpModuloMultiplicadorInicial = 0;
  int fpModuloMultiplicadorFinal = 0;
  int fpModuloMultiplicadorAtual = 0;
  std::string fpCodParametroMovimento;
  std::string fpDensidadeGravacao;
  int fpQtdRegsLote = 0;
  int fpQtdRegsCobranca = 0;
  double fpVlrRegsCobranca = 0;
  int FDigitosSequencialArquivoRemessa = 2;
};

}  // namespace orvane::finance::bankslips
