#pragma once
// The INI interchange text of a document, for every provider and layout: the
// identification and party sections, in the order the format gives them, with the
// provider's code texts. Numbers carry a decimal comma, booleans are 0/1, dates are
// day/month/year and a zero date is written empty. A line break inside a text value is
// written as the provider's line-break marker, so no value can begin a key or a section.
// With Documentar on, comment lines name the optional sections and the numbered ones.
#include <string>
#include <utility>
#include <vector>

#include "dfe/nfse/xml/writer.h"

namespace orvane::dfe::nfse {

class TNFSeIniWriter : public TNFSeWClass, private TNFSeIniSaida {
 public:
  TNFSeIniWriter(IZAZiNFSeXProvider& provider, TNFSe& nfse);
  std::string NomeClasse() const override { return "TNFSeIniWriter"; }

  bool GerarSecaoOpcional = false;
  bool Documentar = false;
  // The layout's writer whose own keys join the common ones (none: only the common).
  TNFSeWClass* Leiaute = nullptr;

  std::string GerarArquivoIni();

 private:
  struct Secao {
    std::string nome;
    std::vector<std::string> linhas;  // "chave=valor" or "; comentário"
    bool dados = false;
  };
  Secao& Abrir(const std::string& nome);
  void AbrirSecao(const std::string& nome) override { Abrir(nome); }
  // The values of the section being written.
  void Texto(const char* chave, const std::string& valor) override;
  void Inteiro(const char* chave, long long valor);
  void Numero(const char* chave, double valor) override;
  void Data(const char* chave, core::DateTime valor);
  void DataHora(const char* chave, core::DateTime valor);
  void Booleano(const char* chave, bool valor);
  void Nota(const std::string& texto);
  // The first line of an optional section (with Documentar on).
  void Opcional(const std::string& frase);
  void NotaIndice(int ultimo, int digitos);

  void GerarIdentificacaoNFSe();
  void GerarEmitente();
  void GerarValoresNFSe();
  void GerarNFSeCancelamento();
  void GerarIdentificacaoRps();
  void GerarNFSeSubstituicao();
  void GerarRpsSubstituido();
  void GerarPrestador();
  void GerarTomador();
  void GerarIntermediario();
  void GerarItens();
  void GerarDocumentosDeducao();
  void GerarTributos();
  void GerarDeducoes();
  void GerarGruposDoServico();
  void GerarConstrucaoCivil();
  void GerarEvento();
  void GerarInformacoesComplementares();
  void GerarListasDeFamilias();
  // The reform's IBS/CBS groups of the declaration and of the NFS-e.
  void GerarReforma();
  void GerarOrgaoGerador();
  void GerarTransportadora();
  void GerarCondicaoPagamento();
  void GerarParcelas();
  void GerarEmail();

  std::vector<Secao> secoes_;
  Secao* atual_ = nullptr;
};

}  // namespace orvane::dfe::nfse
