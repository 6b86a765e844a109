#include "app/modulos.h"

#include <QApplication>

#include "accounting/accounts/model/servicos.h"
#include "accounting/apportionment/view/tprateio.h"
#include "finance/dashboards/view/registro.h"
#include "accounting/manager/view/gerenciador_gerenciador.h"
#include "accounting/statements/relatorio/demonstracoes.h"
#include "reports/finance/impressao/dfc222.h"
#include "reports/stock/impressao/produto_estoque_diario.h"
#include "stock/products/controller/consulta_produto_relatorio.h"
#include "reports/hr/impressao/funcionario_cesta_basica.h"
#include "reports/hr/impressao/relatorios_pessoal.h"
#include "hr/employees/controller/funcionario.h"
#include "masterdata/company/orm/funcionario.h"
#include "reports/production/impressao/relatorios_producao.h"
#include "reports/sales/impressao/relatorios_vendas.h"
#include "reports/sales/impressao/saida_mensal_produto.h"
#include "reports/sales/impressao/saida_referencia_cruzada.h"
#include "stock/moves/controller/consulta_movto.h"
#include "persistence/rotina/xregistro.h"
#include "reports/stock/impressao/relatorios_estoque.h"
#include "session/classe/assinatura.h"
#include "core/text.h"
#include "session/classe/catalogo.h"
#include "session/view/dialogos.h"
#include "ui/record/view/exportar_dados.h"
#include "session/view/formularios.h"
#include "app/view/dialogo_release.h"
#include "app/view/manageruser.h"
#include "finance/bank/accounts/view/conta.h"
#include "finance/titles/receivables/view/duplicatacliente.h"
#include "einvoice/issue/view/registro.h"
#include "finance/bankslips/banks/bancos.h"
#include "finance/titles/collection/controller/boleto_zazi.h"
#include "finance/titles/collection/view/cobranca.h"
#include "printforms/boleto/classe/boleto_fr.h"
#include "finance/titles/payables/orm/autpagto.h"
#include "finance/titles/receivables/view/duplicata.h"
#include "persistence/sessioncontext.h"
#include "fiscal/taxrules/model/listas_fiscais_sessao.h"
#include "fiscal/books/view/livro.h"
#include "fiscal/books/classe/documentos_livro.h"
#include "invoicing/invoices/controller/saida_servicos.h"
#include "invoicing/invoices/model/saida.h"
#include "receipts/entries/orm/entrada.h"
#include "stock/cost/recalculo/recalculo_custo_medio.h"
#include "stock/products/controller/produto.h"
#include "stock/products/orm/produto.h"
#include "platform/db/connection.h"
#include "fiscal/taxrules/view/regrast.h"
#include "sped/efd_icms_ipi/view/registro.h"
#include "sped/ui/view/formularios.h"
#include "invoicing/dialogs/view/profissao_setor.h"
#include "invoicing/invoices/model/instalar.h"
#include "invoicing/invoices/view/faturamento_saida.h"
#include "hr/timeclock/view/formularios.h"
#include "import/legacy/shared/view/origem.h"
#include "import/spreadsheets/view/importacao.h"
#include "masterdata/company/view/funcionario.h"
#include "masterdata/customers/model/cliente.h"
#include "masterdata/customers/view/cliente.h"
#include "masterdata/customers/view/dialogos_cliente.h"
#include "masterdata/company/model/empresa.h"
#include "messaging/email/view/dialogo_richedit.h"
#include "messaging/email/view/empresa_email_evento.h"
#include "production/appointments/controller/apontamento.h"
#include "production/orders/model/ordproducao.h"
#include "production/orders/model/servicos.h"
#include "production/orders/view/registro.h"
#include "production/requests/view/requisicaoproducao.h"
#include "session/classe/abertura.h"
#include "einvoice/issue/controller/faturamento_nfe.h"
#include "einvoice/issue/controller/faturamento_nfse.h"
#include "fiscal/books/controller/arquivos_livro.h"
#include "import/accounting/exportacao/saida_alterdata_saca.h"
#include "transport/cte/model/model_cte.h"
#include "finance/titles/receivables/model/duplicata.h"
#include "invoicing/invoices/orm/itsaida_list.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "purchasing/orders/view/ordcompra.h"
#include "sales/quotations/orm/itorcamento.h"
#include "sales/quotations/view/dialogos_orcamento.h"
#include "sales/orders/controller/managerpedido.h"
#include "purchasing/approval/controller/assinatura_processo.h"
#include "purchasing/requests/controller/servicos_estoque.h"
#include "sales/orders/view/registro.h"
#include "sales/quotations/controller/form_orcamento.h"
#include "sales/quotations/model/orcamento.h"
#include "ui/dialogs/view/dialogos.h"
#include "ui/record/view/frm.h"
#include "ui/search/controller/pesquisas.h"
#include "purchasing/approval/controller/regra_aprovacao.h"
#include "purchasing/orders/model/ordcompra.h"
#include "purchasing/quotations/view/registro_cotacao.h"
#include "purchasing/orders/view/registro.h"
#include "receipts/entries/model/instalar.h"
#include "receipts/entries/view/registro.h"
#include "transport/cte/model/instalar.h"
#include "transport/cte/view/registro.h"
#include "reports/catalogue/view/consulta_consulta.h"
#include "reports/layout/classe/impressao_matricial.h"
#include "services/rental/view/registro.h"
#include "invoicing/invoices/view/dialogo_gerar_saida.h"
#include "services/orders/controller/ordserv.h"
#include "services/orders/view/registro.h"
#include "invoicing/billing/view/registro.h"
#include "services/contracts/view/registro.h"
#include "stock/products/model/listas_produtos_sessao.h"
#include "stock/products/model/servicos.h"
#include "stock/moves/view/registro.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/search/view/pesquisas_qt.h"

namespace orvane::app {

void registerFiscalBookExports() {
  fiscal::ExportacoesLivro& livro = fiscal::exportacoesLivro();
  livro.pdfNotaFiscal = [](const std::filesystem::path& p, core::Date i, core::Date f) {
    return einvoice::TControllerFaturamentoNFE::exportarpdfNFE(p, i, f, "");
  };
  livro.pdfNFSe = [](const std::filesystem::path& p, core::Date i, core::Date f) {
    return einvoice::TControllerFaturamentoNFSE::exportarpdfnfse(p, "", i, f);
  };
  livro.pdfCompra = [](const std::filesystem::path& p, core::Date i, core::Date f) {
    return einvoice::TControllerFaturamentoNFE::exportarentradapdf(p, i, f);
  };
  livro.pdfCte = [](const std::filesystem::path& p, core::Date i, core::Date f) {
    return transport::TModelCTE::exportarpdf(p, i, f, "cliente", "");
  };
  livro.saidasContabilidade = &import::ExportarSaidaPeriodo;
  // "Exportar > XML > Nota Fiscal" writes the outgoing invoices' stored XML.
  masterdata::setXmlSaidaStore([](int kind, std::int64_t cdsaida) {
    return einvoice::TModelSaidaXML::dsxml(cdsaida, kind);
  });
}

void registerFiscalBookDocuments() {
  fiscal::DocumentosLivro& d = fiscal::documentosLivro();
  d.notasPendentes = [](core::Date inicio, core::Date fim) {
    // On Yes the invoices of that status are listed (kind, number, series,
    // date, customer); the one chosen opens in the invoice form, where its
    // menu settles it.
    bool aberta = false;
    const auto mostrar = [&aberta](const std::string& nustdocumento, core::Date i, core::Date f,
                                   const std::string& caption) {
      const std::string e = core::formatInt(persistence::session().cdempresa());
      const std::string sql =
          "select case s.nudocfiscalicms when '55' then 'NF-e' when '65' then 'NFC-e' when '98' then 'NFS-e' "
          "else s.nudocfiscalicms end dsdocumento, s.nusaida, se.nmserie, s.dtemissao, c.nmcliente, s.vltotal, "
          "s.cdsaida from saida s left join serie se on se.cdempresa = s.cdempresa and se.cdserie = s.cdserie "
          "left join cliente c on c.cdempresa = s.cdempresa and c.cdcliente = s.cdcliente where s.cdempresa = " + e +
          " and s.nustdocumento = " + core::quoteSql(nustdocumento) +
          (i.isEmpty() ? std::string()
                       : " and s.dtemissao between " + core::quoteSql(core::sqlDate(i)) + " and " +
                             core::quoteSql(core::sqlDate(f))) +
          " order by s.dtemissao, s.nusaida";
      const std::optional<std::int64_t> cd = ui::pesquisas().EscolherDocumento(caption, sql, "pendentes", "cdsaida");
      if (cd && *cd > 0) aberta = ui::view::AbrirRegistro(nullptr, "saida", *cd);
    };
    if (!invoicing::TControllerSaidaServicos::VerificarNFEStatus(inicio, fim, mostrar))
      return fiscal::NotasPendentes::Nenhuma;
    return aberta ? fiscal::NotasPendentes::Aberta : fiscal::NotasPendentes::Aguardando;
  };
  d.recalcularCustoMedio = [](core::Date inicio) { stock::TRecalculoCustoMedio::Executar({}, {}, inicio, false); };
  d.recalcularCompra = [](std::int32_t cdentrada, std::string& nuentrada) {
    receipts::TEntrada e;
    if (!e.LerTudo(cdentrada)) return false;
    nuentrada = e.nuentrada;
    e.Calcular();
    const core::DateTime agora = persistence::session().serverTimestamp();
    platform::db::Transaction tr(persistence::session().confire());
    e.Update(true, agora);
    tr.execute(e.SQLUpdate(), e.AllParams());
    for (auto& it : e.itentrada) {
      it->Update(true, agora);
      tr.execute(it->SQLUpdate(), it->AllParams());
    }
    tr.commit();
    return true;
  };
  d.distribuirRetencao = [](core::Date fim, core::Date inicio) { invoicing::TModelSaida::DistribuirRetencao(fim, inicio); };
  d.produtoDigitado = [](const std::string& digitado) -> std::optional<fiscal::ProdutoLivro> {
    const std::int32_t codigo = stock::TControllerProduto::CodigoProdutoDigitado(digitado);
    stock::TProduto p;
    if (codigo == 0 || !p.Select(persistence::session().cdempresa(), codigo)) return std::nullopt;
    return fiscal::ProdutoLivro{codigo, p.nmproduto, p.boativar, p.cdtpitem};
  };
  d.verificarContaAtivo = [](std::int32_t cdproduto) {
    stock::TProduto p;
    p.Select(persistence::session().cdempresa(), cdproduto);
    stock::TControllerProduto::checkContaAtivo(p, false);
  };
}

void registerReceivableTexts() {
  // A receivable's free text (the invoice slip) is made from its invoice's items.
  finance::TModelDuplicata::instalarTextoLivreSaida([](std::int32_t cdsaida) {
    invoicing::TItsaidaList itens;
    itens.Ler(cdsaida, "cdsaida");
    return itens.gerarTextoLivre();
  });
}

void registerSlipPrinting() {
  finance::TBoletoZazi::instalarFormulario(
      {[]() -> std::unique_ptr<finance::bankslips::TZAZiBoletoFCClass> {
         return std::make_unique<printforms::TZAZiBoletoFCFR>();
       },
       [](const std::string& modelo) { return printforms::EhModeloRelatorio(modelo); },
       [](const std::string& coluna) { return printforms::ModeloBoletoPadrao(coluna); }});
}

void registerCompanyOptions() {
  // The e-mail events entry ("actemailevento") opens the company's e-mail
  // events dialog.
  masterdata::registrarOpcaoEmpresa("actemailevento", [](std::int64_t cdempresa) {
    return messaging::view::TfrmEmpresaEmailEvento::Exibir(cdempresa);
  });
}

void registerAllForms() {
  // The searches that record forms, code edits and lookup buttons open: the
  // generic search and the document chooser (the tables' own dialogs come
  // with their modules' registrations below).
  ui::view::InstalarPesquisas();
  // The signature dialog (app/view) is shown as every screen's dialog is.
  view::instalarExecucaoDialogos(&ui::view::executarDialogo);
  // The generic table form opens every table action of the main window.
  view::registerTableForm(&ui::view::AbrirFrmTabela);
  // Utilitários > Exportar Excel: a statement's rows to a spreadsheet.
  registerAction("actExportarExcel", [] { ui::view::TfrmExporExcel::AbrirExportarExcel(); });
  // The security manager (Gerenciador > Usuários).
  view::registerSecurityForms();
  // The release and support-ticket dialog (Ajuda > Log de Alterações).
  view::registerReleaseForms();
  // Customers and suppliers.
  masterdata::view::registerForms();
  // Employees: the form (Cadastro > Funcionário) and the employee search.
  masterdata::view::registerEmployeeForms();
  // The tax rules.
  fiscal::view::registerForms();
  fiscal::view::registerBookForms();
  // The "SPED" action of the fiscal book: the EFD ICMS/IPI writer.
  sped::view::registerSpedForms();
  // The "Sintegra" action of the fiscal book.
  sped::view::registerForms();
  // The account and cost-centre checks of typed level codes, which record
  // forms and the generic table dialog call.
  accounting::instalarServicos();
  // The account and cost-centre tree managers (Gerenciador).
  accounting::view::registerForms();
  // Apportionment: the apportionment types ("Rateio", Tabelas > Tipo).
  accounting::view::registerApportionmentForms();
  // The financial and collection dashboards.
  accounting::dashboards::view::registrarPaineis();
  // The products: a new product's code from its group's numbering.
  stock::instalarServicos();
  // The stock screens: stock issue and entry, moves, requisitions and their
  // types, the product and requisition searches.
  stock::view::registerStockForms();
  // Spreadsheets in: the import definitions (Importação > Excel > Importação),
  // the product sheets of the same menu and the product query screen's opening
  // stock and stock adjustment.
  import::view::registerImportForms();
  // Moving in from another system: the legacy importers and the copy from
  // another database of the system (Importação > Banco Orvane, Kestrum...).
  import::view::registerLegacyImports();
  // Production: the products' open orders rebuilt from their process method,
  // what a stock move's deletion gives back to an order, and the status
  // moves of purchasing documents and requisitions.
  production::instalarServicos();
  // The purchase orders of a production order are checked against the raw
  // material of the quotation item the order was made from.
  production::TModelOrdProducao::instalarValorMateriaPrimaOrcamento(&sales::TModelItorcamento::ValorMateriaPrimaOrcamento);
  // "Ajustar valor do apontamento" of the report catalogue asks its period.
  production::TControllerApontamento::instalarPedirPeriodo([](core::Date& inicio, core::Date& fim) {
    return ui::view::Tfrmdlgdatabalanco::dlgDataInicioFinal(inicio, fim, true, "Período");
  });
  // The production-order form (Movimentação > Ordem Produção) and its record opener.
  production::view::registerOrderForms();
  registerFiscalBookExports();
  registerFiscalBookDocuments();
  registerReceivableTexts();
  registerSlipPrinting();
  // The purchase order's "Gerar Nota Fiscal" opens the generate-invoice dialog.
  purchasing::view::TfrmOrdCompra::instalarGerarSaida(
      [](std::int32_t cd) { return invoicing::view::TfrmdlgGerarSaida::GerarSaida("ordcompra", cd); });
  // The quotation's "Gerar Requisição Produção" opens the production request
  // form (through the main window's action) on the chosen items.
  sales::view::TfrmdlgGerarPedido::instalarRequisicaoProducao(
      [](QWidget* origem, std::int32_t cdorcamento, sales::TitorcamentoList& lista, core::Date previsao,
         std::int32_t tipo) {
        using production::view::Tfrmrequisicaoproducao;
        // Staying on the current form makes no request, not even in a
        // request form left open behind it.
        auto* janela = origem ? dynamic_cast<app::JanelaPrincipal*>(origem->window()) : nullptr;
        if (janela && !janela->executarAcao("actrequisicaoproducao")) return;
        Tfrmrequisicaoproducao* f = Tfrmrequisicaoproducao::ativo();
        if (!f) return;
        std::vector<Tfrmrequisicaoproducao::ItemOrcamento> itens;
        for (const auto& i : lista)
          itens.push_back({i->cditorcamento, i->cdproduto, i->qtitem, i->dtprventrega, i->cddigitado, i->dsobservacao});
        ui::view::acao(f, [&] { f->Novo(cdorcamento, previsao, tipo, itens); });
      });
  // Purchasing: the approval signature of the material orders and requests,
  // the requisitions' purchase links and the move generation dialog's purchase
  // documents.
  purchasing::instalarAssinaturaProcesso([](std::int32_t processo, core::Currency valor) {
    return view::TfrmAssinaturaDigital::AssinaturaAprovacaoProcesso(processo, valor,
                                                                    persistence::session().interaction());
  });
  purchasing::instalarAssinaturaTexto([](const std::string& texto) {
    TRAssinaturaDigital pedido;
    pedido.inicializar(texto);
    pedido.cdusuario = 0;
    return view::TfrmAssinaturaDigital::SolicitarAssinaturaDigital(pedido, persistence::session().interaction(),
                                                                   QApplication::activeWindow())
               ? pedido.cdusuario
               : 0;
  });
  purchasing::instalarServicosEstoque();
  // Purchasing: the approval types answer the approval signature of every
  // internal process.
  purchasing::instalarRegraAprovacao();
  // The purchase orders' maintenance tasks of the report catalogue.
  purchasing::registrarFuncoesOrdCompra();
  // The income statements and trial balances of the bank-movement query.
  accounting::registrarRelatoriosDemonstracao();
  // The cash-flow and accrual exports (222 and 223) and the day-by-day cash
  // flows of the same screen.
  reports::registrarRelatoriosFinanceiros();
  // The stock positions of the product query screen (549, 232 and 281).
  reports::registrarRelatoriosEstoque();
  // The shop-floor reports of the catalogue and the production order form (156, 157, 101).
  reports::registrarRelatoriosProducao();
  // The sales reports by customer type with goals (250, 251, 259, 260) and the ABC curves (161 to 188).
  reports::registrarRelatoriosVendas();
  // The carriers' monthly freight map of the catalogue (7).
  reports::registrarRelatoriosPessoal();
  // The food basket asks the personnel rule with the employee's full record.
  reports::restricaoCestaBasica() = [](std::int32_t cd, core::Date dti, core::Date dtf) {
    masterdata::TFuncionario f;
    if (!f.Select(persistence::session().cdempresa(), cd)) return std::string("Funcionário não encontrado.");
    return hr::TControllerFuncionario::ObterRestricao(f, dti, dtf);
  };
  // The stock movement query screen's month-by-month cross-reference by
  // product (its groups and cost centres come as level numbers).
  stock::TControllerConsultaMovto::referenciaCruzada() = [](const stock::PedidoResumoMovto& p) {
    auto codigos = [](const char* tabela, const std::vector<std::string>& niveis) {
      std::vector<std::string> v;
      for (const std::string& n : niveis)
        v.push_back(std::to_string(persistence::XRegistro::StrToCode(tabela, n, "nunivel")));
      return v;
    };
    reports::PedidoReferenciaCruzada r;
    r.tabela = p.tabela;
    r.medida = p.coluna;
    r.agrupamento = "produto";
    r.dti = p.dti;
    r.dtf = p.dtf;
    r.produto = p.filtro.produto;
    r.grupo = codigos("grupo", p.filtro.grupo);
    r.cntcusto = codigos("cntcusto", p.filtro.cntcusto);
    return reports::ImprimirReferenciaCruzada(r);
  };
  // Its daily and monthly product summaries (by period, or by product first).
  stock::TControllerConsultaMovto::resumo() = [](const stock::PedidoResumoMovto& p) {
    reports::PedidoSaidaMensal r;
    r.tabela = p.tabela;
    r.entidade = "produto";
    r.caption = p.caption;
    r.diario = p.diario;
    r.dti = p.dti;
    r.dtf = p.dtf;
    r.produto = p.filtro.produto;
    r.tpdocumento = p.filtro.tpmovto;
    for (const std::string& n : p.filtro.cntcusto)
      r.cntcusto.push_back(std::to_string(persistence::XRegistro::StrToCode("cntcusto", n, "nunivel")));
    return p.porProduto ? reports::ImprimirSaidaMensalProdutoPP(r) : reports::ImprimirSaidaMensalProdutoPM(r);
  };
  // The product query screen's daily stock and party-held stock sheets.
  {
    auto pedido = [](const stock::PedidoEstoqueProduto& p) {
      reports::PedidoEstoqueTerceiro r;
      r.produto = p.produto;
      r.grupo = p.grupo;
      r.parte = p.parte;
      r.tipo = p.tipo;
      r.codigo = p.codigo;
      r.quebrarGrupo = p.quebrarGrupo;
      r.dti = p.dti;
      r.dtf = p.dtf;
      return r;
    };
    auto& s = stock::TControllerConsultaProduto::servicos();
    s.estoqueDiario = [pedido](const stock::PedidoEstoqueProduto& p) {
      return reports::ImprimirProdutoEstoqueDiario(pedido(p));
    };
    s.fichaTerceiro = [pedido](const stock::PedidoEstoqueProduto& p) {
      return reports::ImprimirProdutoFichaMovimentacaoTerceiro(pedido(p));
    };
  }
  // Purchase orders: the order form (Movimentação > Ordem Compra), the approval
  // types (Tabelas > Tipo > Aprovação) and the approval rule of the order prints.
  purchasing::view::registerPurchaseOrderForms();
  // E-mail: the composer that "Enviar por e-mail" of the file dialog opens.
  messaging::view::registerForms();
  registerCompanyOptions();
  // The e-mail events lay out their scripts with the reports' text engine.
  reports::instalarMotorLayoutEventos();
  // Bank accounts and the cash box: the account form and the settlement
  // form's entry points for the title screens.
  finance::view::registerBankForms();
  // Bank collection: the collection form (Movimentação > Cobrança Bancária),
  // the setting choice and the bank return's confirmation dialog.
  finance::view::registerCollectionForms();
  // The title screens: receivables and payables, instalment plans,
  // renegotiations, the title report screens and the title searches.
  finance::view::registerTitleForms();
  // The bank layouts that the bank-slip component selects by its TipoCobranca.
  finance::bankslips::registrarLayoutsBancarios();
  // The approvals of payable titles are signed in the signature dialog.
  finance::instalarAssinatura([](finance::PedidoAssinatura& p) {
    TRAssinaturaDigital pedido;
    pedido.inicializar(p.texto);
    if (!view::TfrmAssinaturaDigital::SolicitarAssinaturaDigital(pedido, persistence::session().interaction()))
      return false;
    p.cdusuario = pedido.cdusuario;
    return true;
  });
  // Sales: the price lists, the import of the sales application's orders and
  // the signature of the order approvals.
  sales::view::registerForms();
  // The quotation form copies one of the customer's delivery addresses, chosen
  // in the customer screens' dialog.
  sales::setEnderecoEntregaCliente([](std::int64_t cdcliente) {
    const std::string cd = masterdata::view::SelecionarEnderecoEntrega(std::to_string(cdcliente));
    return cd.empty() ? 0 : static_cast<std::int32_t>(core::parseInt64(cd));
  });
  // The sales-order manager's customer figures and receivables; its invoice of
  // an order is added by the invoice screens' registration below.
  sales::setDialogosManagerPedido(
      {{},
       [](std::int64_t cdcliente) { masterdata::view::dlgclientefinanceiro(cdcliente); },
       [](const std::string& cdempresa, const std::string& cdcliente) {
         finance::view::MostrarDuplicataCliente(cdempresa, cdcliente);
       }});
  // Outgoing invoices: the invoice form (Movimentação > Nota Fiscal).
  invoicing::view::registerForms();
  // The invoice screens' dialogs that the sales-order form asks through.
  invoicing::view::registrarDialogosPedido();
  // Electronic invoices: the dialogs of the NF-e operations and the
  // distribution manager (Gerenciador > Distribuição DFE).
  einvoice::view::registerForms();
  // Reports: the report catalogue (Consultas > Consulta) with the maintenance
  // functions of customers, suppliers and carriers.
  reports::view::registerForms();
  // Human resources and the time clock: its forms, the HR searches and the
  // catalogue's overtime recalculation.
  hr::view::registerForms();
  // Rentals: the rental form (Movimentação > Locação), the rental type form
  // and the equipment-value recomputation of the report catalogue.
  services::view::registerForms();
  // Service orders: the order form (Movimentação > Ordem Serviço), the work
  // queue (Caixa Trabalho), the stages (Etapa) and the service-order and
  // annotation types (Tabelas > Tipo).
  services::view::registerOrderForms();
  // "Gerar Nota" of the order form opens the generate-invoice dialog.
  services::TControllerOrdserv::gerarNotaHook() = [](std::int32_t o, const std::string& cliente, std::int32_t condpagto,
                                                     std::int32_t tpcobranca, std::int32_t tpag) {
    return invoicing::view::TfrmdlgGerarSaida::GerarSaida(o, cliente, condpagto, tpcobranca, tpag);
  };
  // Contracts: the contract form, the contract and correction types
  services::view::registerContractForms();
  // Recurring billing: the billing run (Movimentação > Faturamento).
  services::view::registerBillingForms();
  // Goods receipt: the entry types (Tabelas > Tipo > Compra).
  receipts::view::registerForms();
  // Transport: the CT-e types (Tabelas > Tipo > CT-e).
  transport::view::registerForms();
    // Purchasing: the requests, the quotations and the purchasing type forms.
  purchasing::view::registerQuotationForms();
    // Each module that builds forms of the main window adds its registration
  // call here (its forms with view::registerModuleForm, its other actions with
  // registerAction, its record openers with registerOpener).
}

void registerAllCodeLists(TSessao& sessao) {
  // The fiscal code tables: ICMS and IBS/CBS situations, document models and
  // the accepted PIS, COFINS and ICMS rates.
  fiscal::instalarListasFiscais(sessao);
  // The products: the item types and the company's product types.
  stock::instalarListasProdutos(sessao);
  // The invoices: the company and master-data lists their computations read.
  invoicing::instalarListasNota(sessao);
  // Goods receipt: the freight modes.
  receipts::instalarListasCompra(sessao);
  // The CT-e: the company, CFOP and state lists and its code lists.
  transport::instalarListasCte(sessao);
}

}  // namespace orvane::app
