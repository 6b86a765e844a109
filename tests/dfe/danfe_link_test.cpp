/*
 * Checks the two-way link between an invoice component and its print form, and what print calls do
 * with and without a form attached. ListPrinter takes the place of a real form and records what
 * reaches it, so the tests compare operation, document number and index instead of printed output.
 * The first test moves the link from either end and through the destruction of either side. The
 * second collects the messages raised when no form is attached, and the third follows calls from
 * the component, its collection and its items down to the form.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

#include "dfe/nfe/component.h"
#include "dfe/nfe/danfereport.h"

using namespace orvane::dfe;
using namespace orvane::dfe::nfe;

namespace {

// A print component that prints to a list: which operation ran, for which document
// (its number, 0 for "all loaded") and with which document index selected.
class ListPrinter : public TZAZiDFeDANFeReport {
 public:
  // The name can be chosen because ClassName returns it, and the component picks the index base by
  // the kind of form attached.
  explicit ListPrinter(std::string name = "ListPrinter") : name_(std::move(name)) {}
  std::string ClassName() const override { return name_; }
  struct Call {
    std::string op;
    int nNF;
    int index;
  };
  // Kept in order of arrival; the tests address entries by position, so an extra or lost call
  // shifts those after it.
  std::vector<Call> calls;

  void ImprimirDANFE(const TNFe* n) override { record("DANFE", n); }
  // No file is written. Only the path is set, so that ArquivoPDF can be checked: number 3 gives
  // /tmp/3.pdf, a null document /tmp/0.pdf.
  void ImprimirDANFEPDF(const TNFe* n) override {
    record("DANFEPDF", n);
    FArquivoPDF = "/tmp/" + std::to_string(n ? n->Ide.nNF : 0) + ".pdf";
  }
  void ImprimirDANFEPDF(std::ostream& out, const TNFe* n) override {
    record("DANFEPDF-stream", n);
    out << "%PDF-";
  }
  void ImprimirEVENTO(const TNFe* n) override { record("EVENTO", n); }

 private:
  // The index is copied at the moment of the call, so the entry shows what was selected just then,
  // whatever the component does with it afterwards.
  void record(const std::string& op, const TNFe* n) {
    calls.push_back({op, n ? n->Ide.nNF : 0, FIndexImpressaoIndividual});
  }
  std::string name_;
};

}  // namespace

TEST(NFeDanfeLink, BothEndsFollowEveryChangeAndNeitherDangles) {
  // Held by pointer, like a, so that the test can destroy each end while the other is still alive.
  auto nfe = std::make_unique<TZAZiNFe>();
  auto a = std::make_unique<ListPrinter>();
  ListPrinter b;
  nfe->SetDANFE(a.get());
  EXPECT_EQ(nfe->DANFE(), a.get());
  EXPECT_EQ(a->ZAZiNFe(), nfe.get());
  nfe->SetDANFE(a.get());  // the same again: nothing changes
  EXPECT_EQ(a->ZAZiNFe(), nfe.get());

  // Replacing a form has to clear the old form's back pointer too, or a would still claim to
  // belong to nfe.
  nfe->SetDANFE(&b);
  EXPECT_EQ(a->ZAZiNFe(), nullptr);
  EXPECT_EQ(b.ZAZiNFe(), nfe.get());

  // Attached from the form's side, it leaves the component it was on.
  TZAZiNFe other;
  b.SetZAZiNFe(&other);
  EXPECT_EQ(other.DANFE(), &b);
  EXPECT_EQ(nfe->DANFE(), nullptr);
  b.SetZAZiNFe(nullptr);
  EXPECT_EQ(other.DANFE(), nullptr);

  // The form goes first: the component forgets it; the component goes first: the
  // form forgets the component.
  nfe->SetDANFE(a.get());
  a.reset();
  EXPECT_EQ(nfe->DANFE(), nullptr);
  nfe->SetDANFE(&b);
  nfe.reset();
  EXPECT_EQ(b.ZAZiNFe(), nullptr);
}

TEST(NFeDanfeLink, WithoutAPrintComponentEveryPrintRaisesItsMessage) {
  TZAZiNFe nfe;
  nfe.NotasFiscais.Add();
  std::ostringstream out;
  // Turns the outcome into text whose prefix tells the exception type. The nfe handler stands
  // first, so an exception matching both types is reported as nfe; "none" means the call returned
  // normally.
  auto message = [](auto&& call) {
    try {
      call();
    } catch (const EZAZiNFeException& e) {
      return std::string("nfe:") + e.what();
    } catch (const EZAZiDFeException& e) {
      return std::string("dfe:") + e.what();
    }
    return std::string("none");
  };
  const std::string collection = "nfe:Componente DANFE não associado.";
  EXPECT_EQ(message([&] { nfe.NotasFiscais.Imprimir(); }), collection);
  EXPECT_EQ(message([&] { nfe.NotasFiscais.ImprimirCancelado(); }), collection);
  EXPECT_EQ(message([&] { nfe.NotasFiscais.ImprimirResumido(); }), collection);
  EXPECT_EQ(message([&] { nfe.NotasFiscais.ImprimirPDF(); }), collection);
  EXPECT_EQ(message([&] { nfe.NotasFiscais.ImprimirPDF(out); }), collection);
  EXPECT_EQ(message([&] { nfe.NotasFiscais.ImprimirResumidoPDF(); }), collection);
  EXPECT_EQ(message([&] { nfe.NotasFiscais.ImprimirResumidoPDF(out); }), collection);

  EXPECT_EQ(message([&] { nfe.NotasFiscais.Items(0).Imprimir(); }), "nfe:Componente DANFe não associado.");
  EXPECT_EQ(message([&] { nfe.NotasFiscais.Items(0).ImprimirPDF(out); }), "nfe:Componente DANFe não associado.");
  // Under this model an item names the missing form DANFCe where it said DANFe before.
  nfe.Configuracoes.Geral.SetModeloDF(TpcnModeloDF::moNFCe);
  EXPECT_EQ(message([&] { nfe.NotasFiscais.Items(0).ImprimirPDF(); }), "nfe:Componente DANFCe não associado.");

  // The component's own print calls go through its error path: logged, and raised
  // unless the log handler takes them.
  EXPECT_EQ(message([&] { nfe.ImprimirEvento(); }), "dfe:Componente DANFE não associado.");
  EXPECT_EQ(message([&] { nfe.ImprimirInutilizacaoPDF(); }), "dfe:Componente DANFE não associado.");
  std::vector<std::string> log;
  // With tratado set to true the same failure no longer raises: the caller sees "none" and the
  // message arrives here with "ERRO: " in front.
  nfe.OnGerarLog = [&](const std::string& m, bool& tratado) {
    log.push_back(m);
    tratado = true;
  };
  EXPECT_EQ(message([&] { nfe.ImprimirEventoPDF(); }), "none");
  EXPECT_EQ(message([&] { nfe.ImprimirInutilizacao(); }), "none");
  EXPECT_EQ(log, (std::vector<std::string>{"ERRO: Componente DANFE não associado.",
                                           "ERRO: Componente DANFE não associado."}));
}

TEST(NFeDanfeLink, PrintCallsReachTheFormWithTheRightDocumentAndIndex) {
  TZAZiNFe nfe;
  ListPrinter plain;
  plain.SetTipoDANFE(TZAZiTipoImpressao::tiPaisagem);
  nfe.SetDANFE(&plain);
  // Numbers 1 to 3 sit at positions 0 to 2, so a number mistaken for an index would show.
  for (int n = 1; n <= 3; ++n) nfe.NotasFiscais.Add().NFe().Ide.nNF = n;
  // A new invoice takes the form's print type.
  EXPECT_EQ(nfe.NotasFiscais.Items(2).NFe().Ide.tpImp, TZAZiTipoImpressao::tiPaisagem);

  // Printing the whole collection passes no document, which is recorded as 0; Items(1) passes its
  // own, number 2.
  nfe.NotasFiscais.Imprimir();
  nfe.NotasFiscais.Items(1).Imprimir();
  nfe.NotasFiscais.Items(2).ImprimirPDF();
  std::ostringstream out;
  EXPECT_TRUE(nfe.NotasFiscais.Items(0).ImprimirPDF(out));
  nfe.ImprimirEvento();
  ASSERT_EQ(plain.calls.size(), 5u);
  EXPECT_EQ(plain.calls[0].op, "DANFE");
  EXPECT_EQ(plain.calls[0].nNF, 0);
  EXPECT_EQ(plain.calls[1].nNF, 2);
  EXPECT_EQ(plain.calls[2].op, "DANFEPDF");
  EXPECT_EQ(plain.calls[2].nNF, 3);
  EXPECT_EQ(plain.calls[2].index, 2);  // counted from 0
  EXPECT_EQ(plain.ArquivoPDF(), "/tmp/3.pdf");
  EXPECT_EQ(plain.calls[3].op, "DANFEPDF-stream");
  EXPECT_EQ(out.str(), "%PDF-");
  EXPECT_EQ(plain.calls[4].op, "EVENTO");

  // The FastReport forms count from 1.
  ListPrinter fr("TZAZiNFeDANFEFR");
  nfe.SetDANFE(&fr);
  // The same call gave index 2 with the plain form above.
  nfe.NotasFiscais.Items(2).ImprimirPDF();
  ASSERT_EQ(fr.calls.size(), 1u);
  EXPECT_EQ(fr.calls[0].index, 3);

  // What a form does not provide names itself and the form.
  try {
    // ListPrinter does not override this operation, so the base class raises, taking the form's
    // name from ClassName.
    nfe.NotasFiscais.ImprimirResumido();
    FAIL() << "no exception";
  } catch (const EZAZiNFeException& e) {
    EXPECT_STREQ(e.what(), "ImprimirDANFEResumido não implementado em: TZAZiNFeDANFEFR");
  }
  EXPECT_THROW(nfe.ImprimirInutilizacao(), EZAZiNFeException);
}
