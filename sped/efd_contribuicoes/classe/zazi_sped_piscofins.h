#pragma once
// The EFD-Contribuições (PIS/COFINS) file as a component: ten blocks of register
// objects that a filler appends to and that the component writes in file order
// (0, A, C, D, F, I, M, P, 1, 9), building block 9 from every block's counters.
// The file is written under a temporary name beside the target and takes the
// target's name only when complete, so a failed run leaves the old file.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sped/efd_contribuicoes/blocks/classe/bloco_1.h"
#include "sped/efd_contribuicoes/blocks/classe/bloco_a.h"
#include "sped/efd_contribuicoes/blocks/classe/bloco_c.h"
#include "sped/efd_contribuicoes/blocks/classe/bloco_d.h"
#include "sped/efd_contribuicoes/blocks/classe/bloco_f.h"
#include "sped/efd_contribuicoes/blocks/classe/bloco_i.h"
#include "sped/efd_contribuicoes/blocks/classe/bloco_m.h"
#include "sped/efd_contribuicoes/classe/bloco_0.h"
#include "sped/efd_contribuicoes/classe/bloco_9.h"
#include "sped/efd_contribuicoes/classe/bloco_p.h"

namespace orvane::sped::contribuicoes {

// The block C write handlers as a part of the component: each reads and sets
// the handler of the component's block C.
class TEventsBloco_C {
 public:
  explicit TEventsBloco_C(TBloco_C& bloco) : bloco_(&bloco) {}
  TWriteRegistroC481Event& OnBeforeWriteRegistroC481() { return bloco_->OnBeforeWriteRegistroC481; }
  TWriteRegistroC485Event& OnBeforeWriteRegistroC485() { return bloco_->OnBeforeWriteRegistroC485; }
  TWriteRegistroC491Event& OnBeforeWriteRegistroC491() { return bloco_->OnBeforeWriteRegistroC491; }
  TWriteRegistroC495Event& OnBeforeWriteRegistroC495() { return bloco_->OnBeforeWriteRegistroC495; }

 private:
  TBloco_C* bloco_;
};

class TZAZiSPEDPisCofins {
 public:
  TZAZiSPEDPisCofins();
  ~TZAZiSPEDPisCofins();
  TZAZiSPEDPisCofins(const TZAZiSPEDPisCofins&) = delete;
  TZAZiSPEDPisCofins& operator=(const TZAZiSPEDPisCofins&) = delete;

  // The output folder (default: the program's folder), kept with a trailing separator.
  const std::string& Path() const { return path_; }
  void setPath(const std::string& p);
  const std::string& Arquivo() const { return arquivo_; }
  // A value with a folder part also sets Path.
  void setArquivo(const std::string& a);
  int LinhasBuffer() const { return proprio_.LinhasBuffer(); }
  void setLinhasBuffer(int n) { proprio_.setLinhasBuffer(n); }
  const std::string& Delimitador() const { return delimitador_; }
  void setDelimitador(const std::string& d);
  bool ReplaceDelimitador() const { return replaceDelimitador_; }
  void setReplaceDelimitador(bool v);
  bool TrimString() const { return trimString_; }
  void setTrimString(bool v);
  const std::string& CurMascara() const { return curMascara_; }
  void setCurMascara(const std::string& m);
  // The error event of the component and of every block. Without one, the
  // messages go to Mensagens, which the caller shows.
  void setOnError(TErrorEvent e) { onError_ = std::move(e); }
  const std::vector<std::string>& Mensagens() const { return mensagens_; }
  void LimparMensagens() { mensagens_.clear(); }
  // Today's date for the start checks (the clock).
  std::function<core::Date()> Hoje;

  core::Date DT_INI() const { return dtIni_; }
  core::Date DT_FIN() const { return dtFin_; }
  void setDT_INI(core::Date d);
  void setDT_FIN(core::Date d);

  std::vector<std::string>& Conteudo() { return proprio_.Conteudo; }
  TBloco_0& Bloco_0() { return *bloco0_; }
  TBloco_A& Bloco_A() { return *blocoA_; }
  TBloco_C& Bloco_C() { return *blocoC_; }
  TBloco_D& Bloco_D() { return *blocoD_; }
  TBloco_F& Bloco_F() { return *blocoF_; }
  TBloco_I& Bloco_I() { return *blocoI_; }
  TBloco_M& Bloco_M() { return *blocoM_; }
  TBloco_P& Bloco_P() { return *blocoP_; }
  TBloco_1& Bloco_1() { return *bloco1_; }
  TBloco_9& Bloco_9() { return *bloco9_; }
  TEventsBloco_C& EventsBloco_C() { return events_; }

  // Checks the period and the file name, starts the temporary file and reports
  // the start checks; nothing when already started.
  void IniciaGeracao();
  // Writes every block not yet written, gives the file its name and empties the
  // component (also when a step raised; then the target is left as it was).
  // False when AntesDeGravar kept the file from taking its name.
  bool SaveFileTXT();
  // Asked once the temporary file is whole, before it takes the file's name,
  // with the checks made while writing in Mensagens: false leaves the target
  // as it was (the temporary file goes away).
  std::function<bool()> AntesDeGravar;
  void WriteBloco_0();
  void WriteBloco_A(bool FechaBloco = true);
  void WriteBloco_C(bool FechaBloco = true);
  void WriteBloco_D();
  void WriteBloco_F();
  void WriteBloco_I();
  void WriteBloco_M();
  void WriteBloco_P();
  void WriteBloco_1();
  void WriteBloco_9();
  void LimpaRegistros();

 private:
  std::vector<TZAZiSPED*> blocos() const;
  void reportar(const std::string& m);
  void escrever(TZAZiSPED& b, bool fechar);
  void entrada(const std::string& reg, int n);
  void fechar(TZAZiSPED& b);
  std::filesystem::path destino() const;
  std::filesystem::path temporario() const;

  TZAZiTXTClass proprio_;
  std::string path_, arquivo_;
  std::string delimitador_ = "|";
  bool replaceDelimitador_ = false;
  bool trimString_ = true;
  std::string curMascara_ = "#0.00";
  TErrorEvent onError_;
  std::vector<std::string> mensagens_;
  core::Date dtIni_, dtFin_;
  bool iniciado_ = false;
  std::unique_ptr<TBloco_0> bloco0_;
  std::unique_ptr<TBloco_A> blocoA_;
  std::unique_ptr<TBloco_C> blocoC_;
  std::unique_ptr<TBloco_D> blocoD_;
  std::unique_ptr<TBloco_F> blocoF_;
  std::unique_ptr<TBloco_I> blocoI_;
  std::unique_ptr<TBloco_M> blocoM_;
  std::unique_ptr<TBloco_P> blocoP_;
  std::unique_ptr<TBloco_1> bloco1_;
  std::unique_ptr<TBloco_9> bloco9_;
  TEventsBloco_C events_;
};

}  // namespace orvane::sped::contribuicoes
