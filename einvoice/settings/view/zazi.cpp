/*
 * Builds and runs the configuration dialog of the electronic documents. Most pages come from one
 * table, kCampos: montarPaginas turns its entries into controls, carregar fills them and copiar
 * reads them back, with the control's object name as the link. The certificate page, the
 * municipality group and the installation's files are handled by code of their own. The
 * constructor builds the pages, opens the company's rows and loads them; salvar checks, copies,
 * stores and closes. carregando_ mutes the change handlers during loading, and habilitar consults
 * the person's rights before it enables a control.
 */
#include "einvoice/settings/view/zazi.h"
#include "platform/widgets/qtext.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QColor>
#include <QEvent>
#include <QPalette>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <map>
#include <vector>

#include "session/rotina/datahora.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/nfe/component.h"
#include "einvoice/settings/controller/configuracao.h"
#include "einvoice/settings/controller/configuracao_nfse.h"
#include "einvoice/settings/view/selecionar_certificado.h"
#include "einvoice/settings/zazi/dfe.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/os/settings.h"
#include "platform/os/system.h"
#include "persistence/model/instalacao.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::einvoice::view {

namespace {

// The stored codes of the certificate's kinds: from a file, or a token (any
// other stored code reads its serial number from a token too).
constexpr int kSslArquivo = 1;
constexpr int kSslToken = 4;

// Chooses the item that stores `codigo`; the first (what this system uses)
// when the code names a library it does not have.
void escolherBiblioteca(QComboBox* c, int codigo) {
  // findData gives -1 for a code that no item carries. The list cbHttpLib, for example, holds only
  // code 3: a stored 5 selects item 0, and copiar then reads 3 from it.
  const int i = c->findData(codigo);
  c->setCurrentIndex(i >= 0 ? i : 0);
}


using orvane::platform::widgets::qs;

// Pairs of caption and pattern, separated by bars; several patterns under one caption are
// separated by semicolons.
const char* const kFiltroPfx = "Arquivos PFX (*.pfx)|*.pfx|Todos os Arquivos (*.*)|*.*";
const char* const kFiltroLogo =
    "Arquivos PNG (*.png)|*.png|Arquivos JPG (*.jpg)|*.jpg|Arquivos BMP (*.bmp)|*.bmp|Todos os Arquivos (*.*)|*.*";
const char* const kFiltroRelatorio = "Arquivos Relatório (*.fr3)|*.fr3|Todos os Arquivos (*.*)|*.*";

// The kind decides the control and its treatment. Marca is a check box, Lista and Posicao are
// combo boxes, Memo is a multi-line text and the rest are line edits. Of those, Senha is masked,
// Pasta, Logo and Relatorio get a "..." button that opens a file or folder dialog, and Inteiro and
// Decimal are checked as numbers by copiar.
enum class Tipo { Texto, Senha, Marca, Lista, Posicao, Memo, Pasta, Logo, Relatorio, Inteiro, Decimal };

// One field of a page: where it goes, its control, its caption and its column.
struct Campo {
  // Must be spelled as in kPaginas: montarPaginas looks the page up by this text, and a name not
  // listed there would give it no page to build on.
  const char* pagina;
  const char* grupo;  // the caption of its group box; "" for the page itself
  // Must be unique in the dialog, since carregar and copiar find the control by it. The prefix has
  // to be three letters long: the name of a "..." button is made by replacing them with "btn".
  const char* nome;   // the control's object name
  // Also quoted in the messages copiar raises for a bad number.
  const char* rotulo;
  Tipo tipo;
  // The row is independent of the page: the logo field sits on page Logomarca but belongs to the
  // Danfe row, and page NFE mixes fields of the NFE and Danfe rows.
  LinhaDfe linha;
  const char* coluna;
  // For a Lista it is the name passed to TControllerConfiguracao::Lista. For a Posicao it is the
  // items themselves, split at the bars: "Retrato|Paisagem" gives item 0 and item 1. The other
  // kinds leave it empty.
  const char* extra = "";  // the code table of a list; the items of a choice by position
};

using L = LinhaDfe;
using T = Tipo;

// The pages after the certificate's, in the order of their fields.
const Campo kCampos[] = {
    // WebService
    {"WebService", "", "cbxcduf", "UF do Emitente", T::Lista, L::WebService, "cduf", "uf"},
    {"WebService", "", "edttimeout", "TimeOut", T::Inteiro, L::WebService, "timeout"},
    {"WebService", "", "cbxcdssltype", "SSLType", T::Lista, L::WebService, "cdssltype", "ssltype"},
    {"WebService", "", "rgcdambiente", "Selecione o Ambiente de Destino", T::Posicao, L::WebService, "cdambiente",
     "Produção|Homologação"},
    {"WebService", "", "ckbbovisualizar", "Visualizar Mensagem", T::Marca, L::WebService, "bovisualizar"},
    {"WebService", "", "ckbbosalvarsoap", "Salvar envelope SOAP", T::Marca, L::WebService, "bosalvarsoap"},
    {"WebService", "Proxy", "edtdshost", "Host", T::Texto, L::WebService, "dshost"},
    {"WebService", "Proxy", "edtnuporta", "Porta", T::Inteiro, L::WebService, "nuporta"},
    {"WebService", "Proxy", "edtdsuser", "Usuário", T::Texto, L::WebService, "dsuser"},
    {"WebService", "Proxy", "edtdspassword", "Senha", T::Senha, L::WebService, "dspassword"},
    {"WebService", "Retorno de Envio de NFe", "edtnutentativa", "Tentativas", T::Inteiro, L::WebService, "nutentativa"},
    {"WebService", "Retorno de Envio de NFe", "edtnuintervalo", "Intervalo", T::Inteiro, L::WebService, "nuintervalo"},
    {"WebService", "Retorno de Envio de NFe", "edtnuaguardar", "Aguardar", T::Inteiro, L::WebService, "nuaguardar"},
    {"WebService", "Retorno de Envio de NFe", "ckbboajustaraut", "Ajustar Automaticamente prop. \"Aguardar\"", T::Marca,
     L::WebService, "boajustaraut"},
    // NFE
    {"NFE", "", "cbxcdformaemissaonfe", "Forma Emissao NFE", T::Lista, L::NFE, "cdformaemissaonfe", "formaemissaonfe"},
    {"NFE", "", "cbxcdformaemissaonfce", "Forma de Emissão NFCE", T::Lista, L::NFE, "cdformaemissaonfce",
     "formaemissaonfe"},
    {"NFE", "", "cbxcdversaodfnfe", "Versão Documento Fiscal", T::Lista, L::NFE, "cdversaodfnfe", "versaodfnfe"},
    {"NFE", "", "cbxCDNFEFORCARGERARTAGREJEICAO938", "Força Tag Rejeição 938", T::Lista, L::NFE,
     "cdnfeforcargerartagrejeicao938", "nfeforcargerartagrejeicao938"},
    {"NFE", "", "edtnfedsformatoalerta", "Formato Alerta", T::Texto, L::NFE, "dsformatoalerta"},
    {"NFE", "", "ckbnfeboexibirerroschema", "Exibir Erro Schema", T::Marca, L::NFE, "boexibirerroschema"},
    {"NFE", "", "ckbnfeboretiraacentos", "Retirar Acentos dos XMLs enviados", T::Marca, L::NFE, "boretiraacentos"},
    {"NFE", "", "ckbnfeboatualizarxml", "Atualizar XML", T::Marca, L::NFE, "boatualizarxml"},
    {"NFE", "", "edtIdToken", "IdToken/IdCSC", T::Senha, L::NFE, "dsidtoken"},
    {"NFE", "", "edtToken", "Token/CSC", T::Senha, L::NFE, "dstoken"},
    {"NFE", "", "memdscontingencia", "Justificativa Contingência NFE", T::Memo, L::NFE, "dscontingencia"},
    {"NFE", "", "edtnfedspathschemas", "Diretórios com XSD(Schemas)", T::Pasta, L::NFE, "dspathschemas"},
    {"NFE", "Arquivos", "ckbnfebosalvar", "Salvar Arquivos em Pastas Separadas", T::Marca, L::NFE, "bosalvar"},
    {"NFE", "Arquivos", "ckbnfebopastamensal", "Criar Pastas Mensalmente", T::Marca, L::NFE, "bopastamensal"},
    {"NFE", "Arquivos", "ckbnfeboaddliteral", "Adicionar Literal no nome das pastas", T::Marca, L::NFE, "boaddliteral"},
    {"NFE", "Arquivos", "ckbnfeboemissaopathnfe", "Salvar NFe pelo campo Data de Emissão", T::Marca, L::NFE,
     "boemissaopathnfe"},
    {"NFE", "Arquivos", "ckbnfebosalvarpathevento", "Salvar Arqs de Eventos", T::Marca, L::NFE, "bosalvarpathevento"},
    {"NFE", "Arquivos", "ckbnfebosepararporcnpj", "Separar Arqs pelo CNPJ do Certificado", T::Marca, L::NFE,
     "bosepararporcnpj"},
    {"NFE", "Arquivos", "ckbnfebosepararpormodelo", "Separar Arqs pelo Modelo do Documento", T::Marca, L::NFE,
     "bosepararpormodelo"},
    {"NFE", "Arquivos", "ckbnfebosalvarnfe", "Salvar Envio e Resposta", T::Marca, L::NFE, "bosalvarnfe"},
    {"NFE", "Arquivos", "edtnfedspathsalvar", "Logs", T::Pasta, L::NFE, "dspathsalvar"},
    {"NFE", "Pasta de Arquivos", "edtnfedspathnfe", "NFe", T::Pasta, L::NFE, "dspathnfe"},
    {"NFE", "Pasta de Arquivos", "edtnfedspathinu", "Inutilização", T::Pasta, L::NFE, "dspathinu"},
    {"NFE", "Pasta de Arquivos", "edtnfedspathdpec", "DPEC", T::Pasta, L::NFE, "dspathdpec"},
    {"NFE", "Pasta de Arquivos", "edtnfedspathevento", "Carta Correção/Cancelamento", T::Pasta, L::NFE,
     "dspathevento"},
    {"NFE", "DANFE", "cbxcdtpimpressaodanfe", "Tipo de Impressão DANFE", T::Lista, L::Danfe, "cdtpimpressaodanfe",
     "tpimpressaodanfe"},
    {"NFE", "DANFE", "edtdspathdanfe", "Arquivo impressão DANFE", T::Relatorio, L::Danfe, "dspathdanfe"},
    {"NFE", "DANFE", "edtdspathdanfenfce", "Arquivo impressão DANFE nfce", T::Relatorio, L::Danfe, "dspathdanfenfce"},
    {"NFE", "DANFE", "ckbboexibirtottribitem", "Exibir total tributos por ítem na impressão", T::Marca, L::NFE,
     "boexibirtottribitem"},
    {"NFE", "DANFE", "edtnfeqtmargemesquerda", "Margem esquerda", T::Decimal, L::NFE, "qtmargemesquerda"},
    {"NFE", "DANFE", "edtnfeqtmargemdireita", "Margem direita", T::Decimal, L::NFE, "qtmargemdireita"},
    {"NFE", "DANFE", "edtnfeqtmargeminferior", "Margem inferior", T::Decimal, L::NFE, "qtmargeminferior"},
    {"NFE", "DANFE", "edtnfeqtmargemsuperior", "Margem superior", T::Decimal, L::NFE, "qtmargemsuperior"},
    // NFSE: the credentials of the municipal web service, captioned as the family of
    // the company's municipality names them (view/zazi_nfse.cpp), then the files.
    {"NFSE", "Acesso ao serviço", "edtnfseuserweb", "Usuário", T::Texto, L::NFSE, "userweb"},
    {"NFSE", "Acesso ao serviço", "edtnfsesenhaweb", "Senha", T::Senha, L::NFSE, "senhaweb"},
    {"NFSE", "Acesso ao serviço", "edtnfsewebfrasesecr", "Frase Secreta", T::Senha, L::NFSE, "webfrasesecr"},
    {"NFSE", "Acesso ao serviço", "edtnfsewebchaveacesso", "Chave de acesso", T::Senha, L::NFSE, "webchaveacesso"},
    {"NFSE", "Acesso ao serviço", "edtnfsewebchaveautoriz", "Chave de autorização", T::Senha, L::NFSE,
     "webchaveautoriz"},
    {"NFSE", "Arquivos", "edtnfsepathger", "Caminho para XML gerado", T::Pasta, L::NFSE, "pathger"},
    {"NFSE", "Arquivos", "edtnfsepathcan", "Caminho para XML Cancelado", T::Pasta, L::NFSE, "pathcan"},
    {"NFSE", "Arquivos", "edtnfsepathsalvar", "Caminho Salvar XML", T::Pasta, L::NFSE, "pathsalvar"},
    {"NFSE", "Arquivos", "ckbnfseboadicionarliteral", "Adicionar literal", T::Marca, L::NFSE, "boadicionarliteral"},
    {"NFSE", "Arquivos", "ckbnfseboemissaopathnfse", "Emissão Path NFSe", T::Marca, L::NFSE, "boemissaopathnfse"},
    {"NFSE", "Arquivos", "ckbnfsebosepararpormes", "Separar Por Mes", T::Marca, L::NFSE, "bosepararpormes"},
    {"NFSE", "Arquivos", "ckbnfsebosepararporcnpj", "Separar Por CNPJ", T::Marca, L::NFSE, "bosepararporcnpj"},
    {"NFSE", "Arquivos", "ckbnfsebonomelongonfse", "Nome Longo NFSe", T::Marca, L::NFSE, "bonomelongonfse"},
    {"NFSE", "Arquivos", "ckbnfseboarquivosalvar", "Salvar", T::Marca, L::NFSE, "boarquivosalvar"},
    {"NFSE", "Arquivos", "ckbnfsebogeralsalvar", "Salvar Arquivos de Envio e Resposta", T::Marca, L::NFSE,
     "bogeralsalvar"},
    {"NFSE", "Arquivos", "ckbnfseboretiraracento", "Retirar Acento", T::Marca, L::NFSE, "boretiraracento"},
    {"NFSE", "Prefeitura", "edtnfselogomarcaprefeitura", "Logo Marca da Prefeitura", T::Logo, L::NFSE,
     "logomarcaprefeitura"},
    {"NFSE", "Prefeitura", "edtnfsenmprefeitura", "Nome da Prefeitura", T::Texto, L::NFSE, "nmprefeitura"},
    {"NFSE", "Prefeitura", "edtnfsenucnpjprefeitura", "CNPJ Prefeitura", T::Texto, L::NFSE, "nucnpjprefeitura"},
    {"NFSE", "DANFSe", "edtnfsepathprestlogo", "Logo Marca do Prestador de Serviços", T::Logo, L::NFSE, "pathprestlogo"},
    {"NFSE", "DANFSe", "edtnfsepathpdf", "Path PDF", T::Pasta, L::NFSE, "pathpdf"},
    {"NFSE", "DANFSe", "edtnfsepatharquivodanfse", "Arquivo de impressão DANFSE", T::Relatorio, L::NFSE,
     "patharquivodanfse"},
    {"NFSE", "Provedor", "edtnfsepathschemas", "Schemas do Provedor:", T::Pasta, L::NFSE, "pathschemas"},
    {"NFSE", "Outros", "cbxcdformaemissaonfenfse", "Forma Emissao", T::Lista, L::NFSE, "cdformaemissaonfe",
     "formaemissaonfe"},
    {"NFSE", "Outros", "edtnfsedsformatoalerta", "Formato de Alerta", T::Texto, L::NFSE, "dsformatoalerta"},
    {"NFSE", "Outros", "ckbnfseboexibirerroschema", "Exibir Erro Schema", T::Marca, L::NFSE, "boexibirerroschema"},
    {"NFSE", "Outros", "ckbnfsebomontarpathschema", "Montar Pasta Schenma", T::Marca, L::NFSE, "bomontarpathschema"},
    {"NFSE", "Outros", "ckbnfseboconsultaaposcancelar", "Consultar após cancelar", T::Marca, L::NFSE,
     "boconsultaaposcancelar"},
    {"NFSE", "Outros", "ckbnfseboconsultaloteaposenvio", "Consultar após envio", T::Marca, L::NFSE,
     "boconsultaloteaposenvio"},
    // CTE
    {"CTE", "", "cbxcdformaemissaocte", "Forma Emissao", T::Lista, L::CTE, "cdformaemissaocte", "cteformaemissao"},
    {"CTE", "", "cbxcdVERSAODFCTE", "Versão Documento Fiscal", T::Lista, L::CTE, "cdversaodfcte", "versaodfcte"},
    {"CTE", "", "edtctedsformatoalerta", "Formato Alerta", T::Texto, L::CTE, "dsformatoalerta"},
    {"CTE", "", "ckbcteboexibirerroschema", "Exibir Erro Schema", T::Marca, L::CTE, "boexibirerroschema"},
    {"CTE", "", "ckbcteboretiraacentos", "Retirar Acentos dos XMLs enviados", T::Marca, L::CTE, "boretiraacentos"},
    {"CTE", "Pasta de Arquivos", "edtctedspathcte", "CTe", T::Pasta, L::CTE, "dspathcte"},
    {"CTE", "Pasta de Arquivos", "edtctedspathinu", "Inutilização", T::Pasta, L::CTE, "dspathinu"},
    {"CTE", "Pasta de Arquivos", "edtctedspathevento", "Evento", T::Pasta, L::CTE, "dspathevento"},
    {"CTE", "Pasta de Arquivos", "edtctedspathcancelar", "Cancelamento", T::Pasta, L::CTE, "dspathcancelar"},
    {"CTE", "Pasta de Arquivos", "edtctedspathschemas", "Diretórios com os XSD(Schemas)", T::Pasta, L::CTE,
     "dspathschemas"},
    {"CTE", "Pasta de Arquivos", "ckbctebosalvarcte", "Salvar Envio e Resposta", T::Marca, L::CTE, "bosalvarcte"},
    {"CTE", "Pasta de Arquivos", "edtctedspathsalvar", "Pasta de Envio e Resposta", T::Pasta, L::CTE, "dspathsalvar"},
    {"CTE", "Outras opções", "ckbctebosalvar", "Salvar Arquivos em Pastas Separadas", T::Marca, L::CTE, "bosalvar"},
    {"CTE", "Outras opções", "ckbctebopastamensal", "Criar Pastas Mensalmente", T::Marca, L::CTE, "bopastamensal"},
    {"CTE", "Outras opções", "ckbcteboaddliteral", "Adicionar Literal no nome das pastas", T::Marca, L::CTE,
     "boaddliteral"},
    {"CTE", "Outras opções", "ckbcteboemissaopathcte", "Salvar CTe pelo campo Data de Emissão", T::Marca, L::CTE,
     "boemissaopathcte"},
    {"CTE", "Outras opções", "ckbctebosepararporcnpj", "Separar Arqs pelo CNPJ do Certificado", T::Marca, L::CTE,
     "bosepararporcnpj"},
    {"CTE", "Outras opções", "ckbctebosepararpormodelo", "Separar Arqs pelo Modelo do Documento", T::Marca, L::CTE,
     "bosepararpormodelo"},
    {"CTE", "Dacte", "rgcddacte", "Orientação", T::Posicao, L::CTE, "cddacte", "Retrato|Paisagem"},
    {"CTE", "Dacte", "edtcteqtmargemesquerda", "Margem esquerda", T::Decimal, L::CTE, "qtmargemesquerda"},
    {"CTE", "Dacte", "edtcteqtmargemdireita", "Margem direita", T::Decimal, L::CTE, "qtmargemdireita"},
    {"CTE", "Dacte", "edtcteqtmargeminferior", "Margem inferior", T::Decimal, L::CTE, "qtmargeminferior"},
    {"CTE", "Dacte", "edtcteqtmargemsuperior", "Margem superior", T::Decimal, L::CTE, "qtmargemsuperior"},
    // CIOT
    {"CIOT", "Geral", "cbxcdVERSAODFCIOT", "Versão Documento Fiscal", T::Lista, L::CIOT, "cdversaodfciot",
     "versaodfciot"},
    {"CIOT", "Geral", "cbxcdformaemissaociot", "Forma Emissao", T::Lista, L::CIOT, "cdformaemissaociot",
     "ciotformaemissao"},
    {"CIOT", "Geral", "edtciotdsformatoalerta", "Formato Alerta", T::Texto, L::CIOT, "dsformatoalerta"},
    {"CIOT", "Geral", "cbxCDCIOTINTEGRADORA", "Integradora", T::Lista, L::CIOT, "cdciotintegradora",
     "ciotintegradora"},
    {"CIOT", "Geral", "ckbciotboexibirerroschema", "Exibir Erro Schema", T::Marca, L::CIOT, "boexibirerroschema"},
    {"CIOT", "Geral", "ckbciotboretiraacentos", "Retirar Acentos dos XMLs enviados", T::Marca, L::CIOT,
     "boretiraacentos"},
    {"CIOT", "Pasta de Arquivos", "edtciotdspath", "CIOT", T::Pasta, L::CIOT, "dspath"},
    {"CIOT", "Pasta de Arquivos", "edtciotdspathcancelar", "Cancelamento", T::Pasta, L::CIOT, "dspathcancelar"},
    {"CIOT", "Pasta de Arquivos", "edtciotdspathschemas", "Diretórios com os XSD(Schemas)", T::Pasta, L::CIOT,
     "dspathschemas"},
    {"CIOT", "Pasta de Arquivos", "ckbciotbosalvarciot", "Salvar Envio e Resposta", T::Marca, L::CIOT, "bosalvarciot"},
    {"CIOT", "Pasta de Arquivos", "edtciotdspathsalvar", "Pasta de Envio e Resposta", T::Pasta, L::CIOT,
     "dspathsalvar"},
    {"CIOT", "Outras opções", "ckbciotbosalvar", "Salvar Arquivos em Pastas Separadas", T::Marca, L::CIOT, "bosalvar"},
    {"CIOT", "Outras opções", "ckbciotbopastamensal", "Criar Pastas Mensalmente", T::Marca, L::CIOT, "bopastamensal"},
    {"CIOT", "Outras opções", "ckbciotboaddliteral", "Adicionar Literal no nome das pastas", T::Marca, L::CIOT,
     "boaddliteral"},
    {"CIOT", "Outras opções", "ckbciotboemissaopath", "Salvar CIOT pelo campo Data de Emissão", T::Marca, L::CIOT,
     "boemissaopath"},
    {"CIOT", "Outras opções", "ckbciotbosepararporcnpj", "Separar Arqs pelo CNPJ do Certificado", T::Marca, L::CIOT,
     "bosepararporcnpj"},
    {"CIOT", "Outras opções", "ckbciotbosepararpormodelo", "Separar Arqs pelo Modelo do Documento", T::Marca, L::CIOT,
     "bosepararpormodelo"},
    {"CIOT", "Conexao", "edtciotnmusuario", "Usuário", T::Texto, L::CIOT, "nmusuario"},
    {"CIOT", "Conexao", "edtciotdssenha", "Senha", T::Senha, L::CIOT, "dssenha"},
    {"CIOT", "Conexao", "edtciothashintegrador", "Hash Integrador", T::Senha, L::CIOT, "hashintegrador"},
    // Averbação
    {"Averbação", "", "cbxCDFORMAEMISSAOANE", "Forma de Emissão", T::Lista, L::Averbacao, "cdformaemissaoane",
     "formaemissaonfe"},
    {"Averbação", "", "edtanedsformatoalerta", "Formato Alerta", T::Texto, L::Averbacao, "dsformatoalerta"},
    {"Averbação", "", "cbxCDSEGURADORAAVERBACAO", "Seguradora", T::Lista, L::Averbacao, "cdseguradoraaverbacao",
     "seguradoraaverbacao"},
    {"Averbação", "", "cbxCDTPDOCUMENTOAVERBACAO", "Tipo de Documento para Averbar", T::Lista, L::Averbacao,
     "cdtpdocumentoaverbacao", "tpdocumentoaverbacao"},
    {"Averbação", "", "ckbaneboatualizarxml", "Atualizar XML", T::Marca, L::Averbacao, "boatualizarxml"},
    {"Averbação", "", "ckbaneboexibirerroschema", "Exibir Erro Schema", T::Marca, L::Averbacao, "boexibirerroschema"},
    {"Averbação", "", "ckbaneboretiraacentos", "Retirar Acentos dos XMLs enviados", T::Marca, L::Averbacao,
     "boretiraacentos"},
    {"Averbação", "Outras opções", "ckbanebosalvar", "Salvar Arquivos em Pastas Separadas", T::Marca, L::Averbacao,
     "bosalvar"},
    {"Averbação", "Outras opções", "ckbanebopastamensal", "Criar Pastas Mensalmente", T::Marca, L::Averbacao,
     "bopastamensal"},
    {"Averbação", "Outras opções", "ckbaneboaddliteral", "Adicionar Literal no nome das pastas", T::Marca,
     L::Averbacao, "boaddliteral"},
    {"Averbação", "Outras opções", "ckbaneboemissaopathane", "Salvar Documento pelo campo Data de Emissão", T::Marca,
     L::Averbacao, "boemissaopathane"},
    {"Averbação", "Outras opções", "ckbanebosepararporcnpj", "Separar Arqs pelo CNPJ do Certificado", T::Marca,
     L::Averbacao, "bosepararporcnpj"},
    {"Averbação", "Outras opções", "ckbanebosepararpormodelo", "Separar Arqs pelo Modelo do Documento", T::Marca,
     L::Averbacao, "bosepararpormodelo"},
    {"Averbação", "Pasta de Arquivos", "edtanedspathane", "Pasta Arquivos ANe", T::Pasta, L::Averbacao, "dspathane"},
    {"Averbação", "Pasta de Arquivos", "edtanedspathschemas", "Diretórios com os arquivos XSD(Schemas)", T::Pasta,
     L::Averbacao, "dspathschemas"},
    {"Averbação", "Pasta de Arquivos", "ckbanebosalvarenvioresposta", "Salvar Arquivos de Envio e Resposta", T::Marca,
     L::Averbacao, "bosalvarenvioresposta"},
    {"Averbação", "Pasta de Arquivos", "edtanedspathsalvar", "Pasta de Envio e Resposta", T::Pasta, L::Averbacao,
     "dspathsalvar"},
    {"Averbação", "ATM", "edtanenmusuarioatm", "Usuário", T::Texto, L::Averbacao, "nmusuarioatm"},
    {"Averbação", "ATM", "edtanedssenhaatm", "Senha", T::Senha, L::Averbacao, "dssenhaatm"},
    {"Averbação", "ATM", "edtanenucodigoatm", "Código ATM", T::Texto, L::Averbacao, "nucodigoatm"},
    // MDFE
    {"MDFE", "", "cbxcdversaodfmdfe", "Versão Documento Fiscal", T::Lista, L::MDFE, "cdversaodfmdfe", "versaodfmdfe"},
    {"MDFE", "", "cbxcdformaemissaomdfe", "Forma de Emissão", T::Lista, L::MDFE, "cdformaemissaomdfe",
     "formaemissaomdfe"},
    {"MDFE", "", "edtmdfedsformatoalerta", "Formato Alerta", T::Texto, L::MDFE, "dsformatoalerta"},
    {"MDFE", "", "ckbmdfeboexibirerroschema", "Exibir Erro Schema", T::Marca, L::MDFE, "boexibirerroschema"},
    {"MDFE", "", "ckbmdfeboretiraacentos", "Retirar Acentos dos XMLs enviados", T::Marca, L::MDFE, "boretiraacentos"},
    {"MDFE", "Outras opções", "ckbmdfebosalvar", "Salvar Arquivos em Pastas Separadas", T::Marca, L::MDFE, "bosalvar"},
    {"MDFE", "Outras opções", "ckbmdfebopastamensal", "Criar Pastas Mensalmente", T::Marca, L::MDFE, "bopastamensal"},
    {"MDFE", "Outras opções", "ckbmdfeboaddliteral", "Adicionar Literal no nome das pastas", T::Marca, L::MDFE,
     "boaddliteral"},
    {"MDFE", "Outras opções", "ckbmdfeboemissaopathmdfe", "Salvar MDFe pelo campo Data de Emissão", T::Marca,
     L::MDFE, "boemissaopathmdfe"},
    {"MDFE", "Outras opções", "ckbmdfebosepararporcnpj", "Separar Arqs pelo CNPJ do Certificado", T::Marca, L::MDFE,
     "bosepararporcnpj"},
    {"MDFE", "Pasta de Arquivos", "edtmdfedspathmdfe", "MDFe", T::Pasta, L::MDFE, "dspathmdfe"},
    {"MDFE", "Pasta de Arquivos", "edtmdfedspathevento", "Evento", T::Pasta, L::MDFE, "dspathevento"},
    {"MDFE", "Pasta de Arquivos", "edtmdfedspathschemas", "Diretórios com os arquivos XSD(Schemas)", T::Pasta,
     L::MDFE, "dspathschemas"},
    {"MDFE", "Pasta de Arquivos", "ckbmdfebosalvarmdfe", "Salvar Arquivos de Envio e Resposta", T::Marca, L::MDFE,
     "bosalvarmdfe"},
    {"MDFE", "Pasta de Arquivos", "edtmdfedspathsalvar", "Pasta de Envio e Resposta", T::Pasta, L::MDFE,
     "dspathsalvar"},
    {"MDFE", "DAMFE", "cbxcdtpimpressaodamfe", "Tipo de Impressão DAMFE", T::Lista, L::MDFE, "cdtpimpressaodamfe",
     "tpimpressaodamfe"},
    {"MDFE", "DAMFE", "edtmdfeqtmargemesquerda", "Margem esquerda", T::Decimal, L::MDFE, "qtmargemesquerda"},
    {"MDFE", "DAMFE", "edtmdfeqtmargemdireita", "Margem direita", T::Decimal, L::MDFE, "qtmargemdireita"},
    {"MDFE", "DAMFE", "edtmdfeqtmargeminferior", "Margem inferior", T::Decimal, L::MDFE, "qtmargeminferior"},
    {"MDFE", "DAMFE", "edtmdfeqtmargemsuperior", "Margem superior", T::Decimal, L::MDFE, "qtmargemsuperior"},
    // Email
    {"Email", "", "rgtpenvio", "Tipo Envio", T::Posicao, L::Email, "tpenvio", "Outlook|Gmail|UOL|Hotmail/Live/Outlook|Outro"},
    {"Email", "", "edtsmtphost", "SMTP", T::Texto, L::Email, "smtphost"},
    {"Email", "", "edtsmtpport", "Porta", T::Inteiro, L::Email, "smtpport"},
    {"Email", "", "edtsmtpuser", "Usuário", T::Texto, L::Email, "smtpuser"},
    {"Email", "", "edtsmtppass", "Senha", T::Senha, L::Email, "smtppass"},
    {"Email", "", "edtdsassunto", "Assunto", T::Texto, L::Email, "dsassunto"},
    {"Email", "", "memdsmsg", "Mensagem do Email", T::Memo, L::Email, "dsmsg"},
    {"Email", "", "ckbbossl", "SMTP exige conexão segura", T::Marca, L::Email, "bossl"},
    {"Email", "", "ckbbopdf", "Enviar PDF", T::Marca, L::Email, "bopdf"},
    // Logomarca
    {"Logomarca", "", "edtdspathlogomarca", "Arquivo", T::Logo, L::Danfe, "dspathlogomarca"},
};

// The order here is the order of the tree and of the stacked pages. Certificado has no entries in
// kCampos and is built by hand in montarPaginas, which finds it by this very name.
const char* const kPaginas[] = {"Averbação", "Certificado", "CIOT", "CTE", "Email",
                                "Logomarca", "MDFE",        "NFE",  "NFSE", "WebService"};

// The numbers a page checks with their bounds (0: none).
struct Limite {
  const char* nome;
  std::int64_t minimo, maximo;
};
// The minimum is tested even when it is 0, the maximum only when above 0. A timeout of 500 is
// refused and 1000 passes; 0 attempts is refused, while 1 or 5000 passes because there is no upper
// bound.
const Limite kLimites[] = {{"edttimeout", 1000, 999999}, {"edtnutentativa", 1, 0}};

// Puts a field and its button on one form row. The layout moves both widgets under the new
// container, which then owns them; a search by object name from the dialog still finds them, as it
// descends through the children. The stretch of 1 gives the spare width to the field.
QWidget* comBotao(QWidget* campo, QPushButton* botao, QWidget* pai) {
  auto* w = new QWidget(pai);
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(campo, 1);
  l->addWidget(botao);
  return w;
}

// Any other kind of control, and a null pointer too, gives an empty text.
std::string textoDe(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().toStdString();
  if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->toPlainText().toStdString();
  return {};
}

}  // namespace

// The order matters: the pages must exist before carregar, which finds controls by name, and the
// rows must be open before it reads them. The tree is cut to the company's documents last, and
// only then is a page selected.
Tfrmsetzazi::Tfrmsetzazi(QWidget* parent)
    : QDialog(parent), ZAZiNFe1_(std::make_unique<dfe::nfe::TZAZiNFe>()), direitos_(ui::FormRights::ofSession("frmsetzazi")) {
  setObjectName(QStringLiteral("frmsetzazi"));
  setWindowTitle(QStringLiteral("Configuração"));
  ZAZiNFe1_->Pessoa = &persistence::session().interaction();

  auto* layout = new QVBoxLayout(this);
  auto* corpo = new QHBoxLayout;
  trv_ = new QTreeWidget(this);
  trv_->setObjectName(QStringLiteral("trv"));
  trv_->setHeaderHidden(true);
  trv_->setMaximumWidth(180);
  ntb_ = new QStackedWidget(this);
  ntb_->setObjectName(QStringLiteral("ntb"));
  corpo->addWidget(trv_);
  corpo->addWidget(ntb_, 1);
  layout->addLayout(corpo, 1);
  // Fills trv_ and ntb_, so both must have been created. The tree's signal is connected further
  // down, so adding items here does not switch pages.
  montarPaginas();

  auto* rodape = new QHBoxLayout;
  rodape->addStretch(1);
  actsalvar_ = new QAction(QStringLiteral("Salvar"), this);
  actsalvar_->setObjectName(QStringLiteral("actsalvar"));
  addAction(actsalvar_);
  auto* btnsalvar = new QToolButton(this);
  btnsalvar->setObjectName(QStringLiteral("btnsalvar"));
  btnsalvar->setDefaultAction(actsalvar_);
  auto* btncancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  btncancelar->setObjectName(QStringLiteral("btncancelar"));
  rodape->addWidget(btnsalvar);
  rodape->addWidget(btncancelar);
  layout->addLayout(rodape);

  // The item is null when nothing is current any more. mostrarPagina sets the tree's current item
  // in turn, but to the item already current, which emits no second signal, so the two do not call
  // each other without end.
  connect(trv_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (item) mostrarPagina(item->text(0).toStdString());
  });
  connect(actsalvar_, &QAction::triggered, this, [this] { salvar(); });
  connect(btncancelar, &QPushButton::clicked, this, &QDialog::reject);

  // The company's rows, and the pages of the documents it does not issue left out of the tree.
  ui::view::acao(this, [this] {
    TControllerConfiguracao::Abrir();
    carregar();
    const std::int64_t e = persistence::session().cdempresa();
    // SQL parameters bind values and not column names, so the column is joined into the text, from
    // the literals below, while the company's code is bound. Anything other than "S", an empty
    // result included, counts as no.
    auto flag = [e](const char* coluna) {
      return persistence::TGetSQL::getStr(std::string("select ") + coluna + " from empresa where cdempresa = :e",
                                          {{"e", e}}) == "S";
    };
    std::vector<std::string> fora;
    // Cargo endorsement goes with CT-e: a company that does not issue CT-e loses both entries.
    if (!flag("bocte")) fora.insert(fora.end(), {"CTE", "Averbação"});
    if (!flag("bomdfe")) fora.push_back("MDFE");
    if (!flag("bosaida")) fora.push_back("NFE");
    // Each pass runs from the last item to the first, since taking one shifts those after it.
    // takeTopLevelItem hands the item over to the caller, hence the delete. Only the tree entry
    // goes: the page stays in ntb_ with its controls, so carregar and copiar still find every
    // field of kCampos, and a stored value is not lost because its page is hidden.
    for (const std::string& nome : fora)
      for (int n = trv_->topLevelItemCount() - 1; n >= 0; --n)
        if (trv_->topLevelItem(n)->text(0).toStdString() == nome) delete trv_->takeTopLevelItem(n);
  });
  // Selecting the item shows its page through the signal connected above. That is Averbação for a
  // company that issues CT-e and Certificado for one that does not; Certificado is never removed,
  // so the tree has a first item.
  trv_->setCurrentItem(trv_->topLevelItem(0));
  resize(900, 620);
}

Tfrmsetzazi::~Tfrmsetzazi() = default;

// Gives null when no push button bears the name, so a button must be created before a connect asks
// for it here.
QPushButton* Tfrmsetzazi::botao(const char* nome) const { return findChild<QPushButton*>(QString::fromUtf8(nome)); }

// Rights can only hold a control back: with ligado false it is disabled whatever they say, with
// ligado true it is enabled only if the right for its object name allows it. Code that calls
// setEnabled directly would pass over this check, and a null control is ignored.
void Tfrmsetzazi::habilitar(QWidget* w, bool ligado) {
  if (w) w->setEnabled(ligado && direitos_.mayEnable(w->objectName().toStdString()));
}

// Runs once, from the constructor, and depends on its order: empty pages first, then the
// certificate page, the municipality group, the fields of kCampos and the installation's files;
// after them the closing stretch, the list items, the handlers between fields and the focus
// filter. The last steps look controls up by name or by type, so whatever they need must already
// be there.
void Tfrmsetzazi::montarPaginas() {
  std::map<std::string, QWidget*> paginas;
  // Keyed by page and group joined with a bar: "NFE|Arquivos" is a group box's form, "NFE|" the
  // form at the top of the page itself.
  std::map<std::string, QFormLayout*> formularios;
  for (const char* nome : kPaginas) {
    auto* rolagem = new QScrollArea(ntb_);
    // The scroll area is what ntb_ holds, so it carries the page's name, by which mostrarPagina
    // and paginaAtual know it. The inner widget gets the suffix "conteudo" to keep the two names
    // apart.
    rolagem->setObjectName(QString::fromUtf8(nome));
    rolagem->setWidgetResizable(true);
    auto* conteudo = new QWidget(rolagem);
    conteudo->setObjectName(QString::fromUtf8(nome) + "conteudo");
    auto* coluna = new QVBoxLayout(conteudo);
    auto* form = new QFormLayout;
    coluna->addLayout(form);
    rolagem->setWidget(conteudo);
    ntb_->addWidget(rolagem);
    trv_->addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromUtf8(nome)}));
    paginas[nome] = conteudo;
    formularios[std::string(nome) + "|"] = form;
  }
  // Gives the form of a group and creates its box on first use. The first entry of kCampos that
  // names a group therefore fixes the box's place on the page, and later entries join it even when
  // other groups stand between.
  auto formDe = [&](const std::string& pagina, const std::string& grupo) {
    const std::string k = pagina + "|" + grupo;
    if (auto f = formularios.find(k); f != formularios.end()) return f->second;
    auto* caixa = new QGroupBox(QString::fromStdString(grupo), paginas[pagina]);
    // Page NFE and group Arquivos give "grpnfe_arquivos".
    caixa->setObjectName(QString::fromStdString("grp" + core::lowerAscii(pagina) + "_" + core::lowerAscii(grupo)));
    auto* form = new QFormLayout(caixa);
    static_cast<QVBoxLayout*>(paginas[pagina]->layout())->addWidget(caixa);
    formularios[k] = form;
    return form;
  };
  auto botaoDe = [](QWidget* pai, const QString& nome) {
    auto* b = new QPushButton(QStringLiteral("..."), pai);
    b->setObjectName(nome);
    return b;
  };

  // Page "Certificado".
  {
    QWidget* p = paginas["Certificado"];
    QFormLayout* form = formularios["Certificado|"];
    // Only what this system has; each item keeps the code the settings store.
    auto biblioteca = [&](const char* nome, const char* rotulo,
                          std::initializer_list<std::pair<int, const char*>> itens) {
      auto* c = new QComboBox(p);
      c->setObjectName(QString::fromUtf8(nome));
      // The stored code travels as the item's data, so reading it back needs currentData and not
      // the index: the HttpLib list has its only item at index 0 with code 3.
      for (const auto& [codigo, texto] : itens) c->addItem(QString::fromUtf8(texto), codigo);
      form->addRow(QString::fromUtf8(rotulo), c);
    };
    biblioteca("cbSSLLib", "SSLLib",
               {{kSslArquivo, "A1 - arquivo do certificado (OpenSSL)"}, {kSslToken, "A3 - token ou cartão (PKCS#11)"}});
    biblioteca("cbCryptLib", "CryptLib", {{1, "OpenSSL"}});
    biblioteca("cbHttpLib", "HttpLib", {{3, "libcurl com OpenSSL"}});
    biblioteca("cbXmlSignLib", "XMLSignLib", {{1, "xmlsec"}});
    auto caixa = [p](const char* nome) {
      auto* e = new QLineEdit(p);
      e->setObjectName(QString::fromUtf8(nome));
      return e;
    };
    edtcaminho_ = caixa("edtcaminho");
    QPushButton* btncaminho = botaoDe(p, "btncaminho");
    form->addRow(QStringLiteral("Caminho"), comBotao(edtcaminho_, btncaminho, p));
    edtSenha_ = caixa("edtSenha");
    edtSenha_->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Senha"), edtSenha_);
    // There are two serial number fields with the same caption; each has its own button, and both
    // buttons run escolherSerie, told which box to fill.
    edtNumSerie_ = caixa("edtNumSerie");
    QPushButton* btnnumserie = botaoDe(p, "btnNumSerie");
    form->addRow(QStringLiteral("Nº de Série"), comBotao(edtNumSerie_, btnnumserie, p));
    edtnuserie2_ = caixa("edtnuserie2");
    QPushButton* btnnuserie2 = botaoDe(p, "btnnuserie2");
    form->addRow(QStringLiteral("Nº de Série"), comBotao(edtnuserie2_, btnnuserie2, p));
    cbxcdcomputador_ = new QComboBox(p);
    cbxcdcomputador_->setObjectName(QStringLiteral("cbxcdcomputador"));
    form->addRow(QStringLiteral("Computador"), cbxcdcomputador_);
    // The token's module when p11-kit does not register it: this workstation's.
    edtmodulopkcs11_ = caixa("edtmodulopkcs11");
    edtmodulopkcs11_->setToolTip(
        QStringLiteral("Vazio: os módulos registrados no sistema. O arquivo do módulo PKCS#11 do token (A3) "
                       "instalado nesta estação."));
    QPushButton* btnmodulopkcs11 = botaoDe(p, "btnmodulopkcs11");
    form->addRow(QStringLiteral("Módulo PKCS#11"), comBotao(edtmodulopkcs11_, btnmodulopkcs11, p));
    connect(btnmodulopkcs11, &QPushButton::clicked, this, [this] {
      ui::view::acao(this, [this] {
        // The answer is empty when the person cancels, and the box then keeps its text.
        if (auto f = persistence::session().interaction().chooseOpenFile(
                "Selecione o módulo PKCS#11", "Módulos PKCS#11 (*.so *.dll)|*.so;*.dll|Todos os Arquivos (*.*)|*.*"))
          edtmodulopkcs11_->setText(qs(f->string()));
      });
    });
    auto* anexo = new QCheckBox(QStringLiteral("Usar arquivo certificado anexado"), p);
    anexo->setObjectName(QStringLiteral("ckbboanexar"));
    form->addRow(QString(), anexo);
    // The attachment's button on a row of its own and the certificate's details
    // on the next: on one row they ran past the dialog's width.
    auto* linha = new QWidget(p);
    auto* botoes = new QGridLayout(linha);
    botoes->setContentsMargins(0, 0, 0, 0);
    int coluna = 0;
    for (const auto& [nome, texto] :
         {std::pair{"btnadicionarcertificado", "Adicionar arquivo do Certificado"},
          std::pair{"btndatavalidade", "Data Validade"}, std::pair{"btnsubjectname", "Subject Name"},
          std::pair{"btncnpj", "CNPJ"}, std::pair{"btnissuername", "Issuer Name"}}) {
      auto* b = new QPushButton(QString::fromUtf8(texto), linha);
      b->setObjectName(QString::fromUtf8(nome));
      // The first button takes row 0 across two columns. The others go to row 1, moved one column
      // back: the second button, with coluna 1, lands in column 0 and the fifth in column 3.
      if (coluna == 0) botoes->addWidget(b, 0, 0, 1, 2, Qt::AlignLeft);
      else botoes->addWidget(b, 1, coluna - 1);
      ++coluna;
    }
    // Column 4 holds no button; it takes the spare width so that the buttons stay together on the
    // left.
    botoes->setColumnStretch(4, 1);
    form->addRow(QString(), linha);
    connect(btnnumserie, &QPushButton::clicked, this, [this] { escolherSerie(edtNumSerie_); });
    connect(btnnuserie2, &QPushButton::clicked, this, [this] { escolherSerie(edtnuserie2_); });
    connect(btncaminho, &QPushButton::clicked, this, [this] {
      ui::view::acao(this, [this] {
        if (auto f = persistence::session().interaction().chooseOpenFile("Selecione o Certificado", kFiltroPfx))
          edtcaminho_->setText(qs(f->string()));
      });
    });
    connect(botao("btnadicionarcertificado"), &QPushButton::clicked, this, [this] {
      ui::view::acao(this, [] { TControllerCertificadoEmpresa::AdicionarArquivo(persistence::session().interaction()); });
    });
    // Muted while loading, because aplicarAnexo empties the certificate's fields when the box is
    // ticked; carregar calls it itself at the end.
    connect(anexo, &QCheckBox::toggled, this, [this](bool marcado) {
      if (!carregando_) aplicarAnexo(marcado);
    });
    // The pointer captured by value leads to a string literal, which lives as long as the program;
    // detalheCertificado tells the four buttons apart by that text.
    for (const char* b : {"btndatavalidade", "btnsubjectname", "btncnpj", "btnissuername"})
      connect(botao(b), &QPushButton::clicked, this, [this, b] { detalheCertificado(b); });
  }

  // The NFS-e page opens with the municipality's provider family.
  montarMunicipioNFSe(formDe("NFSE", "Município"));

  // The other pages, from the table.
  for (const Campo& c : kCampos) {
    QFormLayout* form = formDe(c.pagina, c.grupo);
    // Either the group box or the page's inner widget, as the form may belong to either; new
    // controls get the same parent as the form they go into.
    QWidget* pai = form->parentWidget();
    const QString nome = QString::fromUtf8(c.nome);
    const QString rotulo = QString::fromUtf8(c.rotulo);
    switch (c.tipo) {
      case Tipo::Marca: {
        auto* k = new QCheckBox(rotulo, pai);
        k->setObjectName(nome);
        // A check box carries its own caption, so the label column of the row stays empty.
        form->addRow(QString(), k);
        break;
      }
      case Tipo::Lista:
      case Tipo::Posicao: {
        // Created without items; a later loop over kCampos fills both kinds.
        auto* b = new QComboBox(pai);
        b->setObjectName(nome);
        form->addRow(rotulo, b);
        break;
      }
      case Tipo::Memo: {
        auto* m = new QPlainTextEdit(pai);
        m->setObjectName(nome);
        m->setMaximumHeight(90);
        form->addRow(rotulo, m);
        break;
      }
      default: {
        auto* e = new QLineEdit(pai);
        e->setObjectName(nome);
        if (c.tipo == Tipo::Senha) e->setEchoMode(QLineEdit::Password);
        if (c.tipo == Tipo::Pasta || c.tipo == Tipo::Logo || c.tipo == Tipo::Relatorio) {
          // Dropping the first three letters turns "edtnfedspathnfe" into "btnnfedspathnfe".
          QPushButton* b = botaoDe(pai, "btn" + nome.mid(3));
          form->addRow(rotulo, comBotao(e, b, pai));
          const Tipo tipo = c.tipo;
          connect(b, &QPushButton::clicked, this, [this, e, tipo] {
            ui::view::acao(this, [e, tipo] {
              core::Interaction& pessoa = persistence::session().interaction();
              std::optional<std::filesystem::path> escolha;
              if (tipo == Tipo::Pasta) escolha = pessoa.chooseFolder("Selecione o diretório");
              else if (tipo == Tipo::Logo) escolha = pessoa.chooseOpenFile("Selecione o Logo", kFiltroLogo);
              else escolha = pessoa.chooseOpenFile("Selecione o arquivo DANFSE", kFiltroRelatorio);
              // A cancelled dialog leaves the box alone. A chosen NF-e folder goes through setText
              // like a typed one, so it too triggers the handler that ticks ckbnfebosalvar.
              if (escolha) e->setText(qs(escolha->string()));
            });
          });
        } else {
          form->addRow(rotulo, e);
        }
        // Compared as std::string because == between two char pointers would compare addresses and
        // not the text.
        if (std::string(c.nome) == "edtnuaguardar")
          e->setToolTip(QStringLiteral("Aguardar quantos segundos para primeira consulta de retorno de envio"));
        break;
      }
    }
  }
  // The addresses of the authority's services and the roots its certificate
  // is checked against: settings of this installation, not of the company
  // (empty: the addresses shipped with the program and the system's roots).
  {
    // These boxes are kept as members and not listed in kCampos, since no company row holds them:
    // carregar reads them from the installation's settings and salvar writes them there.
    QFormLayout* form = formDe("WebService", "Endereços dos Serviços");
    QWidget* pai = form->parentWidget();
    // A file box with its button, the file dialog's title and filter, and the hint.
    const auto arquivo = [&](const char* nome, const char* rotulo, const char* titulo, const char* filtro,
                             const char* dica) {
      auto* e = new QLineEdit(pai);
      e->setObjectName(QString::fromUtf8(nome));
      e->setToolTip(QString::fromUtf8(dica));
      QPushButton* b = botaoDe(pai, QStringLiteral("btn") + QString::fromUtf8(nome + 3));
      form->addRow(QString::fromUtf8(rotulo), comBotao(e, b, pai));
      // The handler runs long after this method has returned, so it captures the box and the two
      // text pointers by value; the texts are literals and remain valid.
      connect(b, &QPushButton::clicked, this, [this, e, titulo, filtro] {
        ui::view::acao(this, [e, titulo, filtro] {
          if (auto f = persistence::session().interaction().chooseOpenFile(titulo, filtro)) e->setText(qs(f->string()));
        });
      });
      return e;
    };
    const char* const ini = "Arquivos INI (*.ini)|*.ini|Todos os Arquivos (*.*)|*.*";
    edtarquivoservicos_ = arquivo("edtarquivoservicos", "Arquivo de endereços", "Selecione o arquivo de endereços", ini,
                                  "Vazio: os endereços oficiais que acompanham o programa. Para testar com a "
                                  "autoridade local, o arquivo que ela informa ao iniciar.");
    edtarquivoservicoscte_ =
        arquivo("edtarquivoservicoscte", "Arquivo de endereços do CT-e", "Selecione o arquivo de endereços do CT-e",
                ini,
                "Vazio: os endereços oficiais do CT-e que acompanham o programa. Para testar com a autoridade local "
                "do CT-e, o arquivo que ela informa ao iniciar.");
    edtarquivoservicosmdfe_ =
        arquivo("edtarquivoservicosmdfe", "Arquivo de endereços do MDF-e", "Selecione o arquivo de endereços do MDF-e",
                ini,
                "Vazio: os endereços do arquivo de endereços acima, ou os oficiais do MDF-e que acompanham o programa. "
                "Para testar com a autoridade local do MDF-e, o arquivo que ela informa ao iniciar.");
    edtcertificadosconfiaveis_ =
        arquivo("edtcertificadosconfiaveis", "Certificados confiáveis", "Selecione os certificados confiáveis",
                "Certificados PEM (*.pem *.crt)|*.pem;*.crt|Todos os Arquivos (*.*)|*.*",
                "Vazio: as autoridades certificadoras do sistema. Um arquivo PEM com as raízes em que o servidor da "
                "SEFAZ deve ser conferido.");
  }
  // Added after the last group box, so that the stretch ends up at the bottom and pushes the
  // contents of the page to the top.
  for (const char* nome : kPaginas)
    static_cast<QVBoxLayout*>(paginas[nome]->layout())->addStretch(1);

  // The lists: the code tables, the choices by position.
  for (const Campo& c : kCampos) {
    auto* b = controle<QComboBox>(c.nome);
    if (!b) continue;
    if (c.tipo == Tipo::Posicao) {
      // The item's data is the count before it is added: "Produção|Homologação" gives Produção 0
      // and Homologação 1. Inserting an item in the middle would shift the codes after it.
      for (const QString& item : QString::fromUtf8(c.extra).split('|')) b->addItem(item, b->count());
    } else {
      // The blank first item stands for "not chosen": carregar falls back to it for a code that
      // the table does not have, and copiar skips a list left on it.
      b->addItem(QString(), 0);
      for (const auto& [codigo, texto] : TControllerConfiguracao::Lista(c.extra))
        b->addItem(qs(texto), static_cast<qlonglong>(codigo));
    }
  }
  cbxcdcomputador_->addItem(QString(), 0);
  for (const auto& [codigo, nome] : TControllerCertificadoEmpresa::Computadores())
    cbxcdcomputador_->addItem(qs(nome), codigo);

  // Connected after the lists are filled, since the first item added moves the index from -1 to 0
  // and would call the handler. Only a choice made by the person fills in the server's preset.
  connect(controle<QComboBox>("rgtpenvio"), QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
    if (!carregando_) aplicarTipoEnvio(true);
  });
  // Unticking the box passes true, which empties the document folders; ticking it only enables the
  // options.
  connect(controle<QCheckBox>("ckbnfebosalvar"), &QCheckBox::toggled, this, [this](bool marcado) {
    if (!carregando_) aplicarPastasNFe(!marcado);
  });
  // A folder typed or chosen for the documents is where they are saved: the
  // files are saved in folders from then on.
  for (const Campo& c : kCampos)
    if (std::string(c.pagina) == "NFE" && std::string(c.grupo) == "Pasta de Arquivos")
      connect(controle<QLineEdit>(c.nome), &QLineEdit::textChanged, this, [this](const QString& t) {
        // This cannot go round in circles. Ticking the box calls aplicarPastasNFe with false,
        // which clears nothing; unticking it clears the folders, and the empty text that arrives
        // here is ignored.
        if (!carregando_ && !t.trimmed().isEmpty()) controle<QCheckBox>("ckbnfebosalvar")->setChecked(true);
      });

  // The focused field is light yellow, white again when left.
  for (QWidget* w : findChildren<QWidget*>()) {
    if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QPlainTextEdit*>(w) && !qobject_cast<QComboBox*>(w)) continue;
    // Done last so that the fields created above are all found; a field added later would not
    // change colour on focus. eventFilter does the colouring.
    w->installEventFilter(this);
  }
}

// Copies the session's certificate, the company's rows and the installation's settings into the
// controls. The rows must have been opened, and carregando_ stays true throughout, so that setting
// a control does not run the handlers that clear or fill other fields.
void Tfrmsetzazi::carregar() {
  carregando_ = true;
  // Lowers the flag on every way out, an exception included; left raised, it would keep the
  // handlers mute for the rest of the dialog's life.
  struct Fim {
    bool& b;
    ~Fim() { b = false; }
  } fim{carregando_};
  const auto& cert = TDfeZazi::sessao().certificado;
  // The page knows two kinds only. Any stored code other than 1 is shown as the token, so a stored
  // 2 appears as A3 and is saved as 4.
  escolherBiblioteca(controle<QComboBox>("cbSSLLib"), cert.ssllib == kSslArquivo ? kSslArquivo : kSslToken);
  escolherBiblioteca(controle<QComboBox>("cbCryptLib"), cert.cryptlib);
  escolherBiblioteca(controle<QComboBox>("cbHttpLib"), cert.httplib);
  escolherBiblioteca(controle<QComboBox>("cbXmlSignLib"), cert.xmlsignlib);
  edtcaminho_->setText(qs(cert.dscaminho));
  // The masked box is loaded because copiar sets the password from whatever the box holds; if it
  // opened blank, saving another change would replace the password with an empty one.
  edtSenha_->setText(qs(cert.dssenha.texto()));
  edtNumSerie_->setText(qs(cert.nuserie));
  edtnuserie2_->setText(qs(cert.nuserie2));
  const int i = cbxcdcomputador_->findData(cert.cdcomputador);
  cbxcdcomputador_->setCurrentIndex(i < 0 ? 0 : i);
  controle<QCheckBox>("ckbboanexar")->setChecked(cert.boanexo == "S");

  for (const Campo& c : kCampos) {
    const std::string valor = TControllerConfiguracao::Texto(c.linha, c.coluna);
    QWidget* w = controle<QWidget>(c.nome);
    if (auto* k = qobject_cast<QCheckBox*>(w)) {
      // Only "S" ticks the box. An empty value reads as not ticked and is written back by copiar
      // as "N".
      k->setChecked(valor == "S");
    } else if (auto* b = qobject_cast<QComboBox*>(w)) {
      // An empty value counts as 0 and is not parsed. For a list that means the blank item, for a
      // choice by position the first one.
      const qlonglong codigo = valor.empty() ? 0 : core::parseInt64(valor);
      // The value searched for is given the type the items were stored with, int for positions and
      // qlonglong for code tables. A code with no item falls back to item 0.
      const int n = b->findData(c.tipo == Tipo::Posicao ? QVariant(static_cast<int>(codigo)) : QVariant(codigo));
      b->setCurrentIndex(n < 0 ? 0 : n);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
      m->setPlainText(qs(valor));
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
      e->setText(qs(valor));
    }
  }
  edtarquivoservicos_->setText(qs(persistence::installationSetting(kSettingNFeArquivoServicos)));
  edtarquivoservicoscte_->setText(qs(persistence::installationSetting(kSettingCTeArquivoServicos)));
  edtarquivoservicosmdfe_->setText(qs(persistence::installationSetting(kSettingMDFeArquivoServicos)));
  edtcertificadosconfiaveis_->setText(qs(persistence::installationSetting(kSettingNFeCertificadosConfiaveis)));
  edtmodulopkcs11_->setText(qs(persistence::installationSetting(kSettingModuloPKCS11)));
  // Whole numbers that are 0 show as such, except the proxy port that stays empty.
  for (const char* n : {"edttimeout", "edtnutentativa", "edtnuintervalo", "edtnuaguardar"})
    if (controle<QLineEdit>(n)->text().isEmpty()) controle<QLineEdit>(n)->setText(QStringLiteral("0"));
  // These calls read the controls just filled, so they come after the loop, and they do by hand
  // what the muted handlers skipped. The false arguments limit them to enabling and disabling: the
  // loaded server, port and folders are neither replaced nor cleared. aplicarAnexo obtains the
  // same by testing carregando_.
  aplicarTipoEnvio(false);
  aplicarPastasNFe(false);
  aplicarAnexo(cert.boanexo == "S");
  carregarMunicipioNFSe();
}

// Matches the e-mail fields to the chosen kind, by its position in
// "Outlook|Gmail|UOL|Hotmail/Live/Outlook|Outro". Position 0 disables the user, password, subject,
// message and the two check boxes; positions 1 to 4 enable them. preencher is true only when the
// person changes the choice, and then the preset overwrites server and port.
void Tfrmsetzazi::aplicarTipoEnvio(bool preencher) {
  const int tipo = controle<QComboBox>("rgtpenvio")->currentIndex();
  for (const char* n : {"edtsmtpuser", "edtsmtppass", "edtdsassunto", "ckbbossl", "ckbbopdf", "memdsmsg"})
    habilitar(controle<QWidget>(n), tipo != 0);
  // With Gmail, position 1, server and port are closed to typing and come from the preset; with
  // Outro, position 4, they are open.
  for (const char* n : {"edtsmtphost", "edtsmtpport"}) habilitar(controle<QWidget>(n), tipo == 0 || tipo == 4);
  if (!preencher) return;
  const auto [host, porta] = TControllerConfiguracao::PresetEmail(tipo);
  // A kind without a preset port keeps the server and port that are in the boxes.
  if (porta.empty()) return;
  controle<QLineEdit>("edtsmtphost")->setText(qs(host));
  controle<QLineEdit>("edtsmtpport")->setText(qs(porta));
}

// The folders always take typing and their folder dialog; the other options
// of the group follow "Salvar Arquivos em Pastas Separadas".
void Tfrmsetzazi::aplicarPastasNFe(bool limpar) {
  const bool ligado = controle<QCheckBox>("ckbnfebosalvar")->isChecked();
  for (const Campo& c : kCampos) {
    const std::string grupo = c.grupo;
    // Only these two groups of page NFE follow the option. The option's own check box is left out;
    // otherwise unticking it would disable it and it could not be ticked again.
    if (std::string(c.pagina) != "NFE" || (grupo != "Arquivos" && grupo != "Pasta de Arquivos") ||
        std::string(c.nome) == "ckbnfebosalvar")
      continue;
    if (c.tipo != Tipo::Pasta) habilitar(controle<QWidget>(c.nome), ligado);
    // Clears only the folders of "Pasta de Arquivos"; the folder "Logs", in the group "Arquivos",
    // keeps its text. The result of the search is used without a test, so this group must contain
    // only fields that are line edits.
    if (limpar && grupo == "Pasta de Arquivos") controle<QLineEdit>(c.nome)->clear();
  }
}

// With an attached certificate, the fields that say where to find one are closed and the button
// that adds the file is opened; without it, the reverse. The password and the PKCS#11 module are
// not in the list and stay as they are.
void Tfrmsetzazi::aplicarAnexo(bool marcado) {
  habilitar(botao("btnadicionarcertificado"), marcado);
  for (QWidget* w : std::initializer_list<QWidget*>{controle<QWidget>("cbSSLLib"), controle<QWidget>("cbCryptLib"),
                                                    controle<QWidget>("cbHttpLib"), controle<QWidget>("cbXmlSignLib"),
                                                    edtcaminho_, edtNumSerie_, edtnuserie2_, cbxcdcomputador_,
                                                    botao("btncaminho"), botao("btnNumSerie"), botao("btnnuserie2")})
    habilitar(w, !marcado);
  // Reached beyond this point only when the person ticks the box, never on loading. What is
  // emptied here does not come back when the box is unticked again: the fields are enabled but
  // blank.
  if (!marcado || carregando_) return;
  edtcaminho_->clear();
  edtNumSerie_->clear();
  edtnuserie2_->clear();
  cbxcdcomputador_->setCurrentIndex(0);
  escolherBiblioteca(controle<QComboBox>("cbSSLLib"), kSslToken);
  for (const char* c : {"cbCryptLib", "cbHttpLib", "cbXmlSignLib"}) controle<QComboBox>(c)->setCurrentIndex(0);
}

void Tfrmsetzazi::detalheCertificado(const char* qual) {
  ui::view::acao(this, [this, qual] {
    // Uses what the page shows at this moment, saved or not, so the person can look at a
    // certificate before storing the settings. The component is configured anew on each call.
    TControllerCertificadoEmpresa::Aplicar(pagina(), TControllerCertificadoEmpresa::ObterCertificado(),
                                           persistence::session().cdcomputador(), *ZAZiNFe1_);
    auto certificado = ZAZiNFe1_->Certificado();
    // Ends the action here, as the lines below need a certificate to read.
    if (!certificado) throw core::ValidationError("Nenhum certificado configurado.");
    const platform::dfe::CertificateSummary r = certificado->summary();
    const std::string q = qual;
    std::string texto;
    if (q == "btndatavalidade") texto = app::TXDataHora::FormatDateTime("dd/mm/yyyy", r.notAfter);
    else if (q == "btnsubjectname") texto = certificado->subjectName() + "\r\rRazão Social: " + r.holderName;
    else if (q == "btncnpj") texto = r.cnpj;
    else texto = certificado->issuerName() + "\r\rCertificadora: " + r.authority;
    persistence::session().interaction().inform(texto);
  });
}

// Only observes the event: the base class's answer is returned, so the field still receives its
// focus. The palette is copied and just its Base colour changed, which keeps the field's other
// colours.
bool Tfrmsetzazi::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut)
    if (auto* w = qobject_cast<QWidget*>(objeto)) {
      QPalette p = w->palette();
      p.setColor(QPalette::Base, evento->type() == QEvent::FocusIn ? QColor(0xFF, 0xFF, 0x93) : QColor(Qt::white));
      w->setPalette(p);
    }
  return QDialog::eventFilter(objeto, evento);
}

// Shows a page by name, ignoring case, so "nfe" opens NFE. A name that matches no page changes
// nothing.
void Tfrmsetzazi::mostrarPagina(const std::string& nome) {
  for (int i = 0; i < ntb_->count(); ++i) {
    if (!core::equalsIgnoreCase(ntb_->widget(i)->objectName().toStdString(), nome)) continue;
    ntb_->setCurrentIndex(i);
    // The entry is searched by name, since tree and stack may have different positions once the
    // constructor has removed entries. For a removed page nothing matches: the page is shown and
    // the tree keeps its current entry.
    for (int n = 0; n < trv_->topLevelItemCount(); ++n)
      if (core::equalsIgnoreCase(trv_->topLevelItem(n)->text(0).toStdString(), nome))
        trv_->setCurrentItem(trv_->topLevelItem(n));
    return;
  }
}

std::string Tfrmsetzazi::paginaAtual() const {
  return ntb_->currentWidget() ? ntb_->currentWidget()->objectName().toStdString() : std::string();
}

// Asks the tree and not the stack: for a company whose bosaida is not "S" the answer for NFE is
// false, although that page still exists and mostrarPagina can show it.
bool Tfrmsetzazi::paginaNaArvore(const std::string& nome) const {
  for (int n = 0; n < trv_->topLevelItemCount(); ++n)
    if (core::equalsIgnoreCase(trv_->topLevelItem(n)->text(0).toStdString(), nome)) return true;
  return false;
}

// Collects the certificate's boxes into a value of their own without touching the session's row.
// That lets escolherSerie and detalheCertificado work with unsaved input, and copiar uses the same
// reading when it stores.
PaginaCertificado Tfrmsetzazi::pagina() const {
  PaginaCertificado p;
  p.dscaminho = core::trimBlanks(edtcaminho_->text().toStdString());
  // Taken as typed, unlike the texts around it: blanks at either end may belong to a password.
  p.dssenha = edtSenha_->text().toStdString();
  p.nuserie = core::trimBlanks(edtNumSerie_->text().toStdString());
  p.nuserie2 = core::trimBlanks(edtnuserie2_->text().toStdString());
  p.cdcomputador = cbxcdcomputador_->currentData().toInt();
  p.ssllib = controle<QComboBox>("cbSSLLib")->currentData().toInt();
  p.modulopkcs11 = edtmodulopkcs11_->text().trimmed().toStdString();
  return p;
}

// Configures the component from the page as it stands, so that the chooser lists what those
// settings reach, and puts the chosen serial number into destino, one of the two boxes. A
// cancelled choice leaves the box as it was.
void Tfrmsetzazi::escolherSerie(QLineEdit* destino) {
  ui::view::acao(this, [this, destino] {
    TControllerCertificadoEmpresa::Aplicar(pagina(), TControllerCertificadoEmpresa::ObterCertificado(),
                                           persistence::session().cdcomputador(), *ZAZiNFe1_);
    std::string serie;
    if (TfrmSelecionarCertificado::SelecionarCertificado(*ZAZiNFe1_, serie)) destino->setText(qs(serie));
  });
}

// Moves the controls into the session's certificate and the company's rows in two passes over
// kCampos: the first only checks the numeric fields, the second assigns. Nothing is stored in the
// database here; salvar does that next. A numeric field must be a line edit, as the text is read
// without testing the search's result.
void Tfrmsetzazi::copiar() {
  // The numbers first: a text that is no number stops here, before any row changes.
  for (const Campo& c : kCampos) {
    if (c.tipo != Tipo::Inteiro && c.tipo != Tipo::Decimal) continue;
    const std::string t = core::trimBlanks(controle<QLineEdit>(c.nome)->text().toStdString());
    // An empty number is accepted here, bounds included; the second pass hands it on as an empty
    // text, except for the proxy port, which is skipped.
    if (t.empty()) continue;
    const std::string invalido = "\"" + t + "\" não é um número válido para \"" + c.rotulo + "\".";
    try {
      if (c.tipo == Tipo::Decimal) {
        // Parsed only for the exception a bad text raises; the text itself is what gets stored,
        // and kLimites does not apply to decimals.
        core::parseDouble(t);
        continue;
      }
      const std::int64_t n = core::parseInt64(t);
      // For edttimeout, 500 is below 1000 and raises the message with both bounds. For
      // edtnutentativa the maximum is 0, so only values under 1 are refused and the message ends
      // in "ou mais".
      for (const Limite& l : kLimites)
        if (std::string(l.nome) == c.nome && (n < l.minimo || (l.maximo > 0 && n > l.maximo)))
          throw core::ValidationError("\"" + std::string(c.rotulo) + "\" deve estar entre " +
                                          core::formatInt(l.minimo) +
                                          (l.maximo > 0 ? " e " + core::formatInt(l.maximo) : std::string(" ou mais")) +
                                          ".",
                                      c.nome);
    } catch (const core::ValidationError&) {
      // Lets the message about the bounds through unchanged; other failures, such as a text that
      // does not parse, become the message that it is not a valid number.
      throw;
    } catch (const std::exception&) {
      throw core::ValidationError(invalido, c.nome);
    }
  }
  // A reference to the session's own data: from here on the assignments are seen by whatever reads
  // the session, even if the save that follows fails.
  auto& cert = TDfeZazi::sessao().certificado;
  cert.ssllib = controle<QComboBox>("cbSSLLib")->currentData().toInt();
  cert.cryptlib = controle<QComboBox>("cbCryptLib")->currentData().toInt();
  cert.httplib = controle<QComboBox>("cbHttpLib")->currentData().toInt();
  cert.xmlsignlib = controle<QComboBox>("cbXmlSignLib")->currentData().toInt();
  cert.boanexo = controle<QCheckBox>("ckbboanexar")->isChecked() ? "S" : "N";
  const PaginaCertificado p = pagina();
  cert.dscaminho = p.dscaminho;
  cert.dssenha.set(p.dssenha);
  cert.nuserie = p.nuserie;
  cert.nuserie2 = p.nuserie2;
  cert.cdcomputador = p.cdcomputador;
  for (const Campo& c : kCampos) {
    QWidget* w = controle<QWidget>(c.nome);
    std::string valor;
    if (auto* k = qobject_cast<QCheckBox*>(w)) {
      valor = k->isChecked() ? "S" : "N";
    } else if (auto* b = qobject_cast<QComboBox*>(w)) {
      // For a choice by position 0 is a real answer, "Retrato" or "Produção", and is stored; that
      // is why the test below names Lista.
      const qlonglong codigo = b->currentData().toLongLong();
      // An empty list keeps the code the page opened with.
      if (c.tipo == Tipo::Lista && codigo == 0) continue;
      valor = std::to_string(codigo);
    } else {
      valor = textoDe(w);
      // An emptied proxy port keeps the stored one; an empty schemas folder is the page's default.
      if (std::string(c.nome) == "edtnuporta" && core::trimBlanks(valor).empty()) continue;
      // Holds for the rows that spell the column dspathschemas: NFE, CTE, CIOT, Averbacao and
      // MDFE. The NFS-e row calls it pathschemas, and an empty one is passed on empty.
      if (std::string(c.coluna) == "dspathschemas" && core::trimBlanks(valor).empty())
        valor = TControllerConfiguracao::PastaSchemasPadrao(c.linha);
    }
    TControllerConfiguracao::Atribuir(c.linha, c.coluna, valor, c.nome, c.rotulo);
  }
}

// The contingency and the municipality are checked before copiar, so a refusal by either leaves
// the session's rows untouched. An exception at any step skips those after it, accept included,
// and the dialog stays open with what was typed.
void Tfrmsetzazi::salvar() {
  ui::view::acao(this, [this] {
    auto* forma = controle<QComboBox>("cbxcdformaemissaonfe");
    TControllerConfiguracao::ValidarContingencia(forma->currentData().toInt(),
                                                 controle<QPlainTextEdit>("memdscontingencia")->toPlainText().toStdString(),
                                                 forma->currentText().toStdString());
    // Read once and kept, so that the values stored by Gravar are the same ones that Validar has
    // checked.
    const CidadeNFSe municipio = municipioNFSe();
    TControllerConfiguracaoNFSe::Validar(municipio);
    copiar();
    TControllerConfiguracao::Salvar();
    TControllerConfiguracaoNFSe::Gravar(municipio);
    // These settings belong to the installation and not to the company, so they are written apart,
    // after the company's rows were saved. A box left blank is stored as an empty text, which the
    // boxes' hints explain as the default.
    platform::os::SettingsStore instalacao(persistence::kInstallationScope);
    instalacao.setValues(persistence::kInstallationKey,
                         {{std::string(kSettingNFeArquivoServicos), edtarquivoservicos_->text().trimmed().toStdString()},
                          {std::string(kSettingCTeArquivoServicos),
                           edtarquivoservicoscte_->text().trimmed().toStdString()},
                          {std::string(kSettingMDFeArquivoServicos),
                           edtarquivoservicosmdfe_->text().trimmed().toStdString()},
                          {std::string(kSettingNFeCertificadosConfiaveis),
                           edtcertificadosconfiaveis_->text().trimmed().toStdString()},
                          {std::string(kSettingModuloPKCS11), edtmodulopkcs11_->text().trimmed().toStdString()}});
    accept();
  });
}

// Opens the dialog on the page named by tabela, or on the first page of the tree when the name is
// empty or unknown. True means that salvar ran to its end; Cancelar gives false without anything
// having been copied from the page.
bool Tfrmsetzazi::dlgsetNFEZazi(const std::string& tabela) {
  Tfrmsetzazi dialogo;
  if (!tabela.empty()) dialogo.mostrarPagina(tabela);
  return ui::view::executarDialogo(dialogo) == QDialog::Accepted;
}

}  // namespace orvane::einvoice::view
