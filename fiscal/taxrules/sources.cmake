# The tax rules and the fiscal code tables: ICMS and IBS/CBS situations, fiscal
# document models, the accepted PIS, COFINS and ICMS rates, the rules with their
# lines and ST rows, and the approximate-tax (IBPT) table.
list(APPEND FISCAL_TAXRULES_ORM_SOURCES
  taxrules/orm/codigos.cpp
  taxrules/orm/sticms.cpp
  taxrules/orm/cstibscbs.cpp
  taxrules/orm/docfiscalicms.cpp
  taxrules/orm/aliquotas.cpp
  taxrules/orm/listas_fiscais.cpp
  taxrules/orm/regrast.cpp
  taxrules/orm/tabelaibttax.cpp
  taxrules/orm/registros.cpp)
list(APPEND FISCAL_TAXRULES_SOURCES
  taxrules/model/itregrast.cpp
  taxrules/model/listas_fiscais_sessao.cpp)
# The IBPT table update from the vendor's web database and the DIFAL share.
list(APPEND FISCAL_TAXRULES_SOURCES
  taxrules/model/tabelaibttax.cpp
  taxrules/controller/ibpt_update.cpp)
# The DIFAL share is a pure rule the invoice records use: listed with the records.
list(APPEND FISCAL_TAXRULES_ORM_SOURCES taxrules/model/difal.cpp)
# The tax-rule engine, the checks of a rule line and the copy of a rule.
list(APPEND FISCAL_TAXRULES_SOURCES
  taxrules/model/regrast.cpp
  taxrules/model/regrast_aplicacao.cpp
  taxrules/model/regrast_escrita.cpp
  taxrules/controller/regrast.cpp)
list(APPEND FISCAL_TAXRULES_DEPS masterdata)
# The tax-rule form: its Qt-free rules over the rule, line and ST datasets, and
# the form itself.
list(APPEND FISCAL_TAXRULES_SOURCES
  taxrules/controller/frm_regrast.cpp)
list(APPEND FISCAL_TAXRULES_DEPS ui)
list(APPEND FISCAL_TAXRULES_VIEW_SOURCES
  taxrules/view/regrast.cpp
  taxrules/view/regrast.h)
# The form's print menu of user reports.
list(APPEND FISCAL_TAXRULES_VIEW_DEPS reports_view)
