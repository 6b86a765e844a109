/* Audit triggers of the titles, the bank-slip settings and the collections:
   after every insert, update and delete a row goes into the table's log
   (log<t>, database/01_persistence_audit.sql) with the database user, the
   kind of operation, the row or its changed columns as a JSON text and the
   server time; a text blob also gets a row of its own. A company logs a table
   when its "Log" option of that table is on (`bologduplicata`, `bologautpagto`,
   `bologsetboleto`, `bologcobranca`, the last for collections and their items);
   otherwise the trigger ends at its first line. Apart from that line they are
   the triggers the audit trigger generator writes for these tables
   (persistence/logtrigger.h), under the same names, so a script it generates
   later replaces them in place. The balance service's recomputations of a
   title are logged as its other changes are; the settlement rows behind them
   go into their title's log too (the triggers on `baixa` at the end), with
   the settlement's values under the key "baixa". */

SET TERM ^ ;

CREATE OR ALTER trigger duplicata_aI9 for duplicata
active after insert position 9
AS
  DECLARE VARIABLE C BLOB SUB_TYPE TEXT;
  DECLARE VARIABLE V BLOB SUB_TYPE TEXT;
  DECLARE VARIABLE Q BLOB SUB_TYPE TEXT;
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM empresa WHERE cdempresa=new.cdempresa AND bologduplicata='S')) THEN EXIT;
  c='';
  IF(new.CDEMPRESA IS NOT NULL)THEN c=c||',"CDEMPRESA":"'||coalesce(new.CDEMPRESA,'')||'"';
  IF(new.CDDUPLICATA IS NOT NULL)THEN c=c||',"CDDUPLICATA":"'||coalesce(new.CDDUPLICATA,'')||'"';
  IF(new.CDSTDUPLICATA IS NOT NULL)THEN c=c||',"CDSTDUPLICATA":"'||coalesce(new.CDSTDUPLICATA,'')||'"';
  IF(new.CDTPPAGAMENTO IS NOT NULL)THEN c=c||',"CDTPPAGAMENTO":"'||coalesce(new.CDTPPAGAMENTO,'')||'"';
  IF(new.CDREPRESENTANTE IS NOT NULL)THEN c=c||',"CDREPRESENTANTE":"'||coalesce(new.CDREPRESENTANTE,'')||'"';
  IF(new.CDSAIDA IS NOT NULL)THEN c=c||',"CDSAIDA":"'||coalesce(new.CDSAIDA,'')||'"';
  IF(new.CDCLIENTE IS NOT NULL)THEN c=c||',"CDCLIENTE":"'||coalesce(new.CDCLIENTE,'')||'"';
  IF(new.CDTPCOBRANCA IS NOT NULL)THEN c=c||',"CDTPCOBRANCA":"'||coalesce(new.CDTPCOBRANCA,'')||'"';
  IF(new.CDPLCONTA IS NOT NULL)THEN c=c||',"CDPLCONTA":"'||coalesce(new.CDPLCONTA,'')||'"';
  IF(new.CDCONTA IS NOT NULL)THEN c=c||',"CDCONTA":"'||coalesce(new.CDCONTA,'')||'"';
  IF(new.CDNEGOCIACAOSAIDA IS NOT NULL)THEN c=c||',"CDNEGOCIACAOSAIDA":"'||coalesce(new.CDNEGOCIACAOSAIDA,'')||'"';
  IF(new.CDCTE IS NOT NULL)THEN c=c||',"CDCTE":"'||coalesce(new.CDCTE,'')||'"';
  IF(new.CDCNTCUSTO IS NOT NULL)THEN c=c||',"CDCNTCUSTO":"'||coalesce(new.CDCNTCUSTO,'')||'"';
  IF(new.CDSETBOLETO IS NOT NULL)THEN c=c||',"CDSETBOLETO":"'||coalesce(new.CDSETBOLETO,'')||'"';
  IF(new.CDUSUARIOBAIXA IS NOT NULL)THEN c=c||',"CDUSUARIOBAIXA":"'||coalesce(new.CDUSUARIOBAIXA,'')||'"';
  IF(new.CDUSUARIOL IS NOT NULL)THEN c=c||',"CDUSUARIOL":"'||coalesce(new.CDUSUARIOL,'')||'"';
  IF(new.CDCOMPUTADORL IS NOT NULL)THEN c=c||',"CDCOMPUTADORL":"'||coalesce(new.CDCOMPUTADORL,'')||'"';
  IF(new.CDTPDUPLICATA IS NOT NULL)THEN c=c||',"CDTPDUPLICATA":"'||coalesce(new.CDTPDUPLICATA,'')||'"';
  IF(new.CDBANCODEVOLUCAO IS NOT NULL)THEN c=c||',"CDBANCODEVOLUCAO":"'||coalesce(new.CDBANCODEVOLUCAO,'')||'"';
  IF(new.CDITCONTRATOPARCELA IS NOT NULL)THEN c=c||',"CDITCONTRATOPARCELA":"'||coalesce(new.CDITCONTRATOPARCELA,'')||'"';
  IF(new.CDSTREGCOBRANCA IS NOT NULL)THEN c=c||',"CDSTREGCOBRANCA":"'||coalesce(new.CDSTREGCOBRANCA,'')||'"';
  IF(new.CDTPAG IS NOT NULL)THEN c=c||',"CDTPAG":"'||coalesce(new.CDTPAG,'')||'"';
  IF(new.CDTBAND IS NOT NULL)THEN c=c||',"CDTBAND":"'||coalesce(new.CDTBAND,'')||'"';
  IF(new.NUSTPIS IS NOT NULL)THEN c=c||',"NUSTPIS":"'||coalesce(orvane_json_str(new.NUSTPIS),'')||'"';
  IF(new.NUSTCOFINS IS NOT NULL)THEN c=c||',"NUSTCOFINS":"'||coalesce(orvane_json_str(new.NUSTCOFINS),'')||'"';
  IF(new.CDPLCONTABIL0500 IS NOT NULL)THEN c=c||',"CDPLCONTABIL0500":"'||coalesce(new.CDPLCONTABIL0500,'')||'"';
  IF(new.CDNAT_BC_CRED IS NOT NULL)THEN c=c||',"CDNAT_BC_CRED":"'||coalesce(orvane_json_str(new.CDNAT_BC_CRED),'')||'"';
  IF(new.CDIND_ORIG_CRED IS NOT NULL)THEN c=c||',"CDIND_ORIG_CRED":"'||coalesce(orvane_json_str(new.CDIND_ORIG_CRED),'')||'"';
  IF(new.CDMOVIMENTACAO IS NOT NULL)THEN c=c||',"CDMOVIMENTACAO":"'||coalesce(new.CDMOVIMENTACAO,'')||'"';
  IF(new.NUCNTCUSTO IS NOT NULL)THEN c=c||',"NUCNTCUSTO":"'||coalesce(orvane_json_str(new.NUCNTCUSTO),'')||'"';
  IF(new.NUDUPLICATA IS NOT NULL)THEN c=c||',"NUDUPLICATA":"'||coalesce(orvane_json_str(new.NUDUPLICATA),'')||'"';
  IF(new.NUAGENCIA IS NOT NULL)THEN c=c||',"NUAGENCIA":"'||coalesce(orvane_json_str(new.NUAGENCIA),'')||'"';
  IF(new.DTEMISSAO IS NOT NULL)THEN c=c||',"DTEMISSAO":"'||coalesce(new.DTEMISSAO,'')||'"';
  IF(new.DTVENCIMENTO IS NOT NULL)THEN c=c||',"DTVENCIMENTO":"'||coalesce(new.DTVENCIMENTO,'')||'"';
  IF(new.DTENTRADA IS NOT NULL)THEN c=c||',"DTENTRADA":"'||coalesce(new.DTENTRADA,'')||'"';
  IF(new.DTPRORROGACAO IS NOT NULL)THEN c=c||',"DTPRORROGACAO":"'||coalesce(new.DTPRORROGACAO,'')||'"';
  IF(new.VLDUPLICATA IS NOT NULL)THEN c=c||',"VLDUPLICATA":"'||coalesce(new.VLDUPLICATA,'')||'"';
  IF(new.DSHISTORICO IS NOT NULL)THEN c=c||',"DSHISTORICO":"'||coalesce(orvane_json_str(new.DSHISTORICO),'')||'"';
  IF(new.DTBAIXA IS NOT NULL)THEN c=c||',"DTBAIXA":"'||coalesce(new.DTBAIXA,'')||'"';
  IF(new.VLBAIXA IS NOT NULL)THEN c=c||',"VLBAIXA":"'||coalesce(new.VLBAIXA,'')||'"';
  IF(new.VLDESCONTO IS NOT NULL)THEN c=c||',"VLDESCONTO":"'||coalesce(new.VLDESCONTO,'')||'"';
  IF(new.VLDEVOLUCAO IS NOT NULL)THEN c=c||',"VLDEVOLUCAO":"'||coalesce(new.VLDEVOLUCAO,'')||'"';
  IF(new.VLABATIMENTO IS NOT NULL)THEN c=c||',"VLABATIMENTO":"'||coalesce(new.VLABATIMENTO,'')||'"';
  IF(new.PRMORADIARIA IS NOT NULL)THEN c=c||',"PRMORADIARIA":"'||coalesce(new.PRMORADIARIA,'')||'"';
  IF(new.VLSALDO IS NOT NULL)THEN c=c||',"VLSALDO":"'||coalesce(new.VLSALDO,'')||'"';
  IF(new.VLDEDUCAO IS NOT NULL)THEN c=c||',"VLDEDUCAO":"'||coalesce(new.VLDEDUCAO,'')||'"';
  IF(new.VLACRESCIMO IS NOT NULL)THEN c=c||',"VLACRESCIMO":"'||coalesce(new.VLACRESCIMO,'')||'"';
  IF(new.VLRECEBIDO IS NOT NULL)THEN c=c||',"VLRECEBIDO":"'||coalesce(new.VLRECEBIDO,'')||'"';
  IF(new.PRMULTA IS NOT NULL)THEN c=c||',"PRMULTA":"'||coalesce(new.PRMULTA,'')||'"';
  IF(new.VLMULTA IS NOT NULL)THEN c=c||',"VLMULTA":"'||coalesce(new.VLMULTA,'')||'"';
  IF(new.VLJUROS IS NOT NULL)THEN c=c||',"VLJUROS":"'||coalesce(new.VLJUROS,'')||'"';
  IF(new.VLCOMISSAO IS NOT NULL)THEN c=c||',"VLCOMISSAO":"'||coalesce(new.VLCOMISSAO,'')||'"';
  IF(new.NUBOLETA IS NOT NULL)THEN c=c||',"NUBOLETA":"'||coalesce(orvane_json_str(new.NUBOLETA),'')||'"';
  IF(new.BOENVIADO IS NOT NULL)THEN c=c||',"BOENVIADO":"'||coalesce(orvane_json_str(new.BOENVIADO),'')||'"';
  IF(new.BOIMPRESSA IS NOT NULL)THEN c=c||',"BOIMPRESSA":"'||coalesce(orvane_json_str(new.BOIMPRESSA),'')||'"';
  IF(new.NUCAIXA IS NOT NULL)THEN c=c||',"NUCAIXA":"'||coalesce(new.NUCAIXA,'')||'"';
  IF(new.DSOBSERVACAO IS NOT NULL)THEN c=c||',"DSOBSERVACAO":"'||coalesce(orvane_json_str(new.DSOBSERVACAO),'')||'"';
  IF(new.NUNOSSONUMERO IS NOT NULL)THEN c=c||',"NUNOSSONUMERO":"'||coalesce(orvane_json_str(new.NUNOSSONUMERO),'')||'"';
  IF(new.NUNOSSONUMERODIGITOVERIFICADOR IS NOT NULL)THEN c=c||',"NUNOSSONUMERODIGITOVERIFICADOR":"'||coalesce(orvane_json_str(new.NUNOSSONUMERODIGITOVERIFICADOR),'')||'"';
  IF(new.NUPLCONTA IS NOT NULL)THEN c=c||',"NUPLCONTA":"'||coalesce(orvane_json_str(new.NUPLCONTA),'')||'"';
  IF(new.VLJUROSNRECEBIDO IS NOT NULL)THEN c=c||',"VLJUROSNRECEBIDO":"'||coalesce(new.VLJUROSNRECEBIDO,'')||'"';
  IF(new.DSPARCELA IS NOT NULL)THEN c=c||',"DSPARCELA":"'||coalesce(orvane_json_str(new.DSPARCELA),'')||'"';
  IF(new.TSLIBERADO IS NOT NULL)THEN c=c||',"TSLIBERADO":"'||coalesce(new.TSLIBERADO,'')||'"';
  IF(new.NUCPFCNPJ IS NOT NULL)THEN c=c||',"NUCPFCNPJ":"'||coalesce(orvane_json_str(new.NUCPFCNPJ),'')||'"';
  IF(new.NUCPFCNPJ2 IS NOT NULL)THEN c=c||',"NUCPFCNPJ2":"'||coalesce(orvane_json_str(new.NUCPFCNPJ2),'')||'"';
  IF(new.NMEMITENTE IS NOT NULL)THEN c=c||',"NMEMITENTE":"'||coalesce(orvane_json_str(new.NMEMITENTE),'')||'"';
  IF(new.NMEMITENTE2 IS NOT NULL)THEN c=c||',"NMEMITENTE2":"'||coalesce(orvane_json_str(new.NMEMITENTE2),'')||'"';
  IF(new.NUCONTACORRENTE IS NOT NULL)THEN c=c||',"NUCONTACORRENTE":"'||coalesce(orvane_json_str(new.NUCONTACORRENTE),'')||'"';
  IF(new.TPPESSOA IS NOT NULL)THEN c=c||',"TPPESSOA":"'||coalesce(orvane_json_str(new.TPPESSOA),'')||'"';
  IF(new.DSOBSERVACAOBOLETO IS NOT NULL)THEN c=c||',"DSOBSERVACAOBOLETO":"'||coalesce(orvane_json_str(new.DSOBSERVACAOBOLETO),'')||'"';
  IF(new.VLCOMISSAOABERTA IS NOT NULL)THEN c=c||',"VLCOMISSAOABERTA":"'||coalesce(new.VLCOMISSAOABERTA,'')||'"';
  IF(new.DSMENSAGEM IS NOT NULL)THEN c=c||',"DSMENSAGEM":"'||coalesce(orvane_json_str(new.DSMENSAGEM),'')||'"';
  IF(new.DSTEXTOLIVRE IS NOT NULL)THEN c=c||',"DSTEXTOLIVRE":"'||coalesce(orvane_json_str(new.DSTEXTOLIVRE),'')||'"';
  IF(new.VLCAMBIALPOSITIVO IS NOT NULL)THEN c=c||',"VLCAMBIALPOSITIVO":"'||coalesce(new.VLCAMBIALPOSITIVO,'')||'"';
  IF(new.VLCAMBIALNEGATIVO IS NOT NULL)THEN c=c||',"VLCAMBIALNEGATIVO":"'||coalesce(new.VLCAMBIALNEGATIVO,'')||'"';
  IF(new.VLRETENCAOPIS IS NOT NULL)THEN c=c||',"VLRETENCAOPIS":"'||coalesce(new.VLRETENCAOPIS,'')||'"';
  IF(new.VLRETENCAOCOFINS IS NOT NULL)THEN c=c||',"VLRETENCAOCOFINS":"'||coalesce(new.VLRETENCAOCOFINS,'')||'"';
  IF(new.VLRETENCAOCONTRIBSOCIAL IS NOT NULL)THEN c=c||',"VLRETENCAOCONTRIBSOCIAL":"'||coalesce(new.VLRETENCAOCONTRIBSOCIAL,'')||'"';
  IF(new.VLRETENCAOIRRF IS NOT NULL)THEN c=c||',"VLRETENCAOIRRF":"'||coalesce(new.VLRETENCAOIRRF,'')||'"';
  IF(new.VLRETENCAOISS IS NOT NULL)THEN c=c||',"VLRETENCAOISS":"'||coalesce(new.VLRETENCAOISS,'')||'"';
  IF(new.VLRETENCAOINSS IS NOT NULL)THEN c=c||',"VLRETENCAOINSS":"'||coalesce(new.VLRETENCAOINSS,'')||'"';
  IF(new.VLLIQUIDOSEMRETENCAO IS NOT NULL)THEN c=c||',"VLLIQUIDOSEMRETENCAO":"'||coalesce(new.VLLIQUIDOSEMRETENCAO,'')||'"';
  IF(new.VLLIQUIDOSEMIPI IS NOT NULL)THEN c=c||',"VLLIQUIDOSEMIPI":"'||coalesce(new.VLLIQUIDOSEMIPI,'')||'"';
  IF(new.VLRETENCAO IS NOT NULL)THEN c=c||',"VLRETENCAO":"'||coalesce(new.VLRETENCAO,'')||'"';
  IF(new.VLBASEPIS IS NOT NULL)THEN c=c||',"VLBASEPIS":"'||coalesce(new.VLBASEPIS,'')||'"';
  IF(new.VLPIS IS NOT NULL)THEN c=c||',"VLPIS":"'||coalesce(new.VLPIS,'')||'"';
  IF(new.VLBASECOFINS IS NOT NULL)THEN c=c||',"VLBASECOFINS":"'||coalesce(new.VLBASECOFINS,'')||'"';
  IF(new.VLCOFINS IS NOT NULL)THEN c=c||',"VLCOFINS":"'||coalesce(new.VLCOFINS,'')||'"';
  IF(new.VLBASEIPI IS NOT NULL)THEN c=c||',"VLBASEIPI":"'||coalesce(new.VLBASEIPI,'')||'"';
  IF(new.VLIPI IS NOT NULL)THEN c=c||',"VLIPI":"'||coalesce(new.VLIPI,'')||'"';
  IF(new.VLICMS IS NOT NULL)THEN c=c||',"VLICMS":"'||coalesce(new.VLICMS,'')||'"';
  IF(new.VLTARIFA IS NOT NULL)THEN c=c||',"VLTARIFA":"'||coalesce(new.VLTARIFA,'')||'"';
  IF(new.VLISS IS NOT NULL)THEN c=c||',"VLISS":"'||coalesce(new.VLISS,'')||'"';
  IF(new.XPAG IS NOT NULL)THEN c=c||',"XPAG":"'||coalesce(orvane_json_str(new.XPAG),'')||'"';
  IF(new.BORATEIO IS NOT NULL)THEN c=c||',"BORATEIO":"'||coalesce(orvane_json_str(new.BORATEIO),'')||'"';
  IF(new.VLJUROSANTECIPACAO IS NOT NULL)THEN c=c||',"VLJUROSANTECIPACAO":"'||coalesce(new.VLJUROSANTECIPACAO,'')||'"';
  IF(new.CAUT IS NOT NULL)THEN c=c||',"CAUT":"'||coalesce(orvane_json_str(new.CAUT),'')||'"';
  IF(new.ALPIS IS NOT NULL)THEN c=c||',"ALPIS":"'||coalesce(new.ALPIS,'')||'"';
  IF(new.ALCOFINS IS NOT NULL)THEN c=c||',"ALCOFINS":"'||coalesce(new.ALCOFINS,'')||'"';
  IF(new.DSDOCUMENTO IS NOT NULL)THEN c=c||',"DSDOCUMENTO":"'||coalesce(orvane_json_str(new.DSDOCUMENTO),'')||'"';
  IF(new.CDUSUARIOI IS NOT NULL)THEN c=c||',"CDUSUARIOI":"'||coalesce(new.CDUSUARIOI,'')||'"';
  IF(new.CDUSUARIOA IS NOT NULL)THEN c=c||',"CDUSUARIOA":"'||coalesce(new.CDUSUARIOA,'')||'"';
  IF(new.CDCOMPUTADORI IS NOT NULL)THEN c=c||',"CDCOMPUTADORI":"'||coalesce(new.CDCOMPUTADORI,'')||'"';
  IF(new.CDCOMPUTADORA IS NOT NULL)THEN c=c||',"CDCOMPUTADORA":"'||coalesce(new.CDCOMPUTADORA,'')||'"';
  IF(new.TSINCLUSAO IS NOT NULL)THEN c=c||',"TSINCLUSAO":"'||coalesce(new.TSINCLUSAO,'')||'"';
  IF(new.TSALTERACAO IS NOT NULL)THEN c=c||',"TSALTERACAO":"'||coalesce(new.TSALTERACAO,'')||'"';
  q='{"duplicata":{'||SUBSTRING(:C FROM 2)||'}}';
  insert into LOGduplicata(cdempresa,cdsaida,CDduplicata,USULOGIN,OPERACAO,SQL_Script,nuversao,tslog)VALUES(new.cdempresa,new.cdsaida,new.CDduplicata,user,'I',:Q,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  IF((new.DSOBSERVACAO is not null) and (trim(new.DSOBSERVACAO)<>'')) THEN
  BEGIN
    V='CDduplicata='||new.CDduplicata;
    q='UPDATE duplicata SET DSOBSERVACAO=:BLOB ';
    IF(V<>'')THEN
      Q=Q||' WHERE '||V;
    insert into logduplicata(cdempresa,cdsaida,CDduplicata,USULOGIN,OPERACAO,SQL_Script,Blob_field,nuversao,tslog)VALUES(new.cdempresa,new.cdsaida,new.CDduplicata,user,'B',:Q,new.DSOBSERVACAO,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  END
  IF((new.DSOBSERVACAOBOLETO is not null) and (trim(new.DSOBSERVACAOBOLETO)<>'')) THEN
  BEGIN
    V='CDduplicata='||new.CDduplicata;
    q='UPDATE duplicata SET DSOBSERVACAOBOLETO=:BLOB ';
    IF(V<>'')THEN
      Q=Q||' WHERE '||V;
    insert into logduplicata(cdempresa,cdsaida,CDduplicata,USULOGIN,OPERACAO,SQL_Script,Blob_field,nuversao,tslog)VALUES(new.cdempresa,new.cdsaida,new.CDduplicata,user,'B',:Q,new.DSOBSERVACAOBOLETO,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  END
  IF((new.DSMENSAGEM is not null) and (trim(new.DSMENSAGEM)<>'')) THEN
  BEGIN
    V='CDduplicata='||new.CDduplicata;
    q='UPDATE duplicata SET DSMENSAGEM=:BLOB ';
    IF(V<>'')THEN
      Q=Q||' WHERE '||V;
    insert into logduplicata(cdempresa,cdsaida,CDduplicata,USULOGIN,OPERACAO,SQL_Script,Blob_field,nuversao,tslog)VALUES(new.cdempresa,new.cdsaida,new.CDduplicata,user,'B',:Q,new.DSMENSAGEM,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  END
  IF((new.DSTEXTOLIVRE is not null) and (trim(new.DSTEXTOLIVRE)<>'')) THEN
  BEGIN
    V='CDduplicata='||new.CDduplicata;
    q='UPDATE duplicata SET DSTEXTOLIVRE=:BLOB ';
    IF(V<>'')THEN
      Q=Q||' WHERE '||V;
    insert into logduplicata(cdempresa,cdsaida,CDduplicata,USULOGIN,OPERACAO,SQL_Script,Blob_field,nuversao,tslog)VALUES(new.cdempresa,new.cdsaida,new.CDduplicata,user,'B',:Q,new.DSTEXTOLIVRE,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  END
END^

CREATE OR ALTER trigger duplicata_aD9 for duplicata
active after delete position 9
AS
  DECLARE VARIABLE C BLOB SUB_TYPE TEXT;
  DECLARE VARIABLE V BLOB SUB_TYPE TEXT;
  DECLARE VARIABLE Q BLOB SUB_TYPE TEXT;
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM empresa WHERE cdempresa=old.cdempresa AND bologduplicata='S')) THEN EXIT;
  c='';
  IF(old.CDEMPRESA IS NOT NULL)THEN c=c||',"CDEMPRESA":"'||coalesce(old.CDEMPRESA,'')||'"';
  IF(old.CDDUPLICATA IS NOT NULL)THEN c=c||',"CDDUPLICATA":"'||coalesce(old.CDDUPLICATA,'')||'"';
  IF(old.CDSTDUPLICATA IS NOT NULL)THEN c=c||',"CDSTDUPLICATA":"'||coalesce(old.CDSTDUPLICATA,'')||'"';
  IF(old.CDTPPAGAMENTO IS NOT NULL)THEN c=c||',"CDTPPAGAMENTO":"'||coalesce(old.CDTPPAGAMENTO,'')||'"';
  IF(old.CDREPRESENTANTE IS NOT NULL)THEN c=c||',"CDREPRESENTANTE":"'||coalesce(old.CDREPRESENTANTE,'')||'"';
  IF(old.CDSAIDA IS NOT NULL)THEN c=c||',"CDSAIDA":"'||coalesce(old.CDSAIDA,'')||'"';
  IF(old.CDCLIENTE IS NOT NULL)THEN c=c||',"CDCLIENTE":"'||coalesce(old.CDCLIENTE,'')||'"';
  IF(old.CDTPCOBRANCA IS NOT NULL)THEN c=c||',"CDTPCOBRANCA":"'||coalesce(old.CDTPCOBRANCA,'')||'"';
  IF(old.CDPLCONTA IS NOT NULL)THEN c=c||',"CDPLCONTA":"'||coalesce(old.CDPLCONTA,'')||'"';
  IF(old.CDCONTA IS NOT NULL)THEN c=c||',"CDCONTA":"'||coalesce(old.CDCONTA,'')||'"';
  IF(old.CDNEGOCIACAOSAIDA IS NOT NULL)THEN c=c||',"CDNEGOCIACAOSAIDA":"'||coalesce(old.CDNEGOCIACAOSAIDA,'')||'"';
  IF(old.CDCTE IS NOT NULL)THEN c=c||',"CDCTE":"'||coalesce(old.CDCTE,'')||'"';
  IF(old.CDCNTCUSTO IS NOT NULL)THEN c=c||',"CDCNTCUSTO":"'||coalesce(old.CDCNTCUSTO,'')||'"';
  IF(old.CDSETBOLETO IS NOT NULL)THEN c=c||',"CDSETBOLETO":"'||coalesce(old.CDSETBOLETO,'')||'"';
  IF(old.CDUSUARIOBAIXA IS NOT NULL)THEN c=c||',"CDUSUARIOBAIXA":"'||coalesce(old.CDUSUARIOBAIXA,'')||'"';
  IF(old.CDUSUARIOL IS NOT NULL)THEN c=c||',"CDUSUARIOL":"'||coalesce(old.CDUSUARIOL,'')||'"';
  IF(old.CDCOMPUTADORL IS NOT NULL)THEN c=c||',"CDCOMPUTADORL":"'||coalesce(old.CDCOMPUTADORL,'')||'"';
  IF(old.CDTPDUPLICATA IS NOT NULL)THEN c=c||',"CDTPDUPLICATA":"'||coalesce(old.CDTPDUPLICATA,'')||'"';
  IF(old.CDBANCODEVOLUCAO IS NOT NULL)THEN c=c||',"CDBANCODEVOLUCAO":"'||coalesce(old.CDBANCODEVOLUCAO,'')||'"';
  IF(old.CDITCONTRATOPARCELA IS NOT NULL)THEN c=c||',"CDITCONTRATOPARCELA":"'||coalesce(old.CDITCONTRATOPARCELA,'')||'"';
  IF(old.CDSTREGCOBRANCA IS NOT NULL)THEN c=c||',"CDSTREGCOBRANCA":"'||coalesce(old.CDSTREGCOBRANCA,'')||'"';
  IF(old.CDTPAG IS NOT NULL)THEN c=c||',"CDTPAG":"'||coalesce(old.CDTPAG,'')||'"';
  IF(old.CDTBAND IS NOT NULL)THEN c=c||',"CDTBAND":"'||coalesce(old.CDTBAND,'')||'"';
  IF(old.NUSTPIS IS NOT NULL)THEN c=c||',"NUSTPIS":"'||coalesce(orvane_json_str(old.NUSTPIS),'')||'"';
  IF(old.NUSTCOFINS IS NOT NULL)THEN c=c||',"NUSTCOFINS":"'||coalesce(orvane_json_str(old.NUSTCOFINS),'')||'"';
  IF(old.CDPLCONTABIL0500 IS NOT NULL)THEN c=c||',"CDPLCONTABIL0500":"'||coalesce(old.CDPLCONTABIL0500,'')||'"';
  IF(old.CDNAT_BC_CRED IS NOT NULL)THEN c=c||',"CDNAT_BC_CRED":"'||coalesce(orvane_json_str(old.CDNAT_BC_CRED),'')||'"';
  IF(old.CDIND_ORIG_CRED IS NOT NULL)THEN c=c||',"CDIND_ORIG_CRED":"'||coalesce(orvane_json_str(old.CDIND_ORIG_CRED),'')||'"';
  IF(old.CDMOVIMENTACAO IS NOT NULL)THEN c=c||',"CDMOVIMENTACAO":"'||coalesce(old.CDMOVIMENTACAO,'')||'"';
  IF(old.NUCNTCUSTO IS NOT NULL)THEN c=c||',"NUCNTCUSTO":"'||coalesce(orvane_json_str(old.NUCNTCUSTO),'')||'"';
  IF(old.NUDUPLICATA IS NOT NULL)THEN c=c||',"NUDUPLICATA":"'||coalesce(orvane_json_str(old.NUDUPLICATA),'')||'"';
  IF(old.NUAGENCIA IS NOT NULL)THEN c=c||',"NUAGENCIA":"'||coalesce(orvane_json_str(old.NUAGENCIA),'')||'"';
  IF(old.DTEMISSAO IS NOT NULL)THEN c=c||',"DTEMISSAO":"'||coalesce(old.DTEMISSAO,'')||'"';
  IF(old.DTVENCIMENTO IS NOT NULL)THEN c=c||',"DTVENCIMENTO":"'||coalesce(old.DTVENCIMENTO,'')||'"';
  IF(old.DTENTRADA IS NOT NULL)THEN c=c||',"DTENTRADA":"'||coalesce(old.DTENTRADA,'')||'"';
  IF(old.DTPRORROGACAO IS NOT NULL)THEN c=c||',"DTPRORROGACAO":"'||coalesce(old.DTPRORROGACAO,'')||'"';
  IF(old.VLDUPLICATA IS NOT NULL)THEN c=c||',"VLDUPLICATA":"'||coalesce(old.VLDUPLICATA,'')||'"';
  IF(old.DSHISTORICO IS NOT NULL)THEN c=c||',"DSHISTORICO":"'||coalesce(orvane_json_str(old.DSHISTORICO),'')||'"';
  IF(old.DTBAIXA IS NOT NULL)THEN c=c||',"DTBAIXA":"'||coalesce(old.DTBAIXA,'')||'"';
  IF(old.VLBAIXA IS NOT NULL)THEN c=c||',"VLBAIXA":"'||coalesce(old.VLBAIXA,'')||'"';
  IF(old.VLDESCONTO IS NOT NULL)THEN c=c||',"VLDESCONTO":"'||coalesce(old.VLDESCONTO,'')||'"';
  IF(old.VLDEVOLUCAO IS NOT NULL)THEN c=c||',"VLDEVOLUCAO":"'||coalesce(old.VLDEVOLUCAO,'')||'"';
  IF(old.VLABATIMENTO IS NOT NULL)THEN c=c||',"VLABATIMENTO":"'||coalesce(old.VLABATIMENTO,'')||'"';
  IF(old.PRMORADIARIA IS NOT NULL)THEN c=c||',"PRMORADIARIA":"'||coalesce(old.PRMORADIARIA,'')||'"';
  IF(old.VLSALDO IS NOT NULL)THEN c=c||',"VLSALDO":"'||coalesce(old.VLSALDO,'')||'"';
  IF(old.VLDEDUCAO IS NOT NULL)THEN c=c||',"VLDEDUCAO":"'||coalesce(old.VLDEDUCAO,'')||'"';
  IF(old.VLACRESCIMO IS NOT NULL)THEN c=c||',"VLACRESCIMO":"'||coalesce(old.VLACRESCIMO,'')||'"';
  IF(old.VLRECEBIDO IS NOT NULL)THEN c=c||',"VLRECEBIDO":"'||coalesce(old.VLRECEBIDO,'')||'"';
  IF(old.PRMULTA IS NOT NULL)THEN c=c||',"PRMULTA":"'||coalesce(old.PRMULTA,'')||'"';
  IF(old.VLMULTA IS NOT NULL)THEN c=c||',"VLMULTA":"'||coalesce(old.VLMULTA,'')||'"';
  IF(old.VLJUROS IS NOT NULL)THEN c=c||',"VLJUROS":"'||coalesce(old.VLJUROS,'')||'"';
  IF(old.VLCOMISSAO IS NOT NULL)THEN c=c||',"VLCOMISSAO":"'||coalesce(old.VLCOMISSAO,'')||'"';
  IF(old.NUBOLETA IS NOT NULL)THEN c=c||',"NUBOLETA":"'||coalesce(orvane_json_str(old.NUBOLETA),'')||'"';
  IF(old.BOENVIADO IS NOT NULL)THEN c=c||',"BOENVIADO":"'||coalesce(orvane_json_str(old.BOENVIADO),'')||'"';
  IF(old.BOIMPRESSA IS NOT NULL)THEN c=c||',"BOIMPRESSA":"'||coalesce(orvane_json_str(old.BOIMPRESSA),'')||'"';
  IF(old.NUCAIXA IS NOT NULL)THEN c=c||',"NUCAIXA":"'||coalesce(old.NUCAIXA,'')||'"';
  IF(old.DSOBSERVACAO IS NOT NULL)THEN c=c||',"DSOBSERVACAO":"'||coalesce(orvane_json_str(old.DSOBSERVACAO),'')||'"';
  IF(old.NUNOSSONUMERO IS NOT NULL)THEN c=c||',"NUNOSSONUMERO":"'||coalesce(orvane_json_str(old.NUNOSSONUMERO),'')||'"';
  IF(old.NUNOSSONUMERODIGITOVERIFICADOR IS NOT NULL)THEN c=c||',"NUNOSSONUMERODIGITOVERIFICADOR":"'||coalesce(orvane_json_str(old.NUNOSSONUMERODIGITOVERIFICADOR),'')||'"';
  IF(old.NUPLCONTA IS NOT NULL)THEN c=c||',"NUPLCONTA":"'||coalesce(orvane_json_str(old.NUPLCONTA),'')||'"';
  IF(old.VLJUROSNRECEBIDO IS NOT NULL)THEN c=c||',"VLJUROSNRECEBIDO":"'||coalesce(old.VLJUROSNRECEBIDO,'')||'"';
  IF(old.DSPARCELA IS NOT NULL)THEN c=c||',"DSPARCELA":"'||coalesce(orvane_json_str(old.DSPARCELA),'')||'"';
  IF(old.TSLIBERADO IS NOT NULL)THEN c=c||',"TSLIBERADO":"'||coalesce(old.TSLIBERADO,'')||'"';
  IF(old.NUCPFCNPJ IS NOT NULL)THEN c=c||',"NUCPFCNPJ":"'||coalesce(orvane_json_str(old.NUCPFCNPJ),'')||'"';
  IF(old.NUCPFCNPJ2 IS NOT NULL)THEN c=c||',"NUCPFCNPJ2":"'||coalesce(orvane_json_str(old.NUCPFCNPJ2),'')||'"';
  IF(old.NMEMITENTE IS NOT NULL)THEN c=c||',"NMEMITENTE":"'||coalesce(orvane_json_str(old.NMEMITENTE),'')||'"';
  IF(old.NMEMITENTE2 IS NOT NULL)THEN c=c||',"NMEMITENTE2":"'||coalesce(orvane_json_str(old.NMEMITENTE2),'')||'"';
  IF(old.NUCONTACORRENTE IS NOT NULL)THEN c=c||',"NUCONTACORRENTE":"'||coalesce(orvane_json_str(old.NUCONTACORRENTE),'')||'"';
  IF(old.TPPESSOA IS NOT NULL)THEN c=c||',"TPPESSOA":"'||coalesce(orvane_json_str(old.TPPESSOA),'')||'"';
  IF(old.DSOBSERVACAOBOLETO IS NOT NULL)THEN c=c||',"DSOBSERVACAOBOLETO":"'||coalesce(orvane_json_str(old.DSOBSERVACAOBOLETO),'')||'"';
  IF(old.VLCOMISSAOABERTA IS NOT NULL)THEN c=c||',"VLCOMISSAOABERTA":"'||coalesce(old.VLCOMISSAOABERTA,'')||'"';
  IF(old.DSMENSAGEM IS NOT NULL)THEN c=c||',"DSMENSAGEM":"'||coalesce(orvane_json_str(old.DSMENSAGEM),'')||'"';
  IF(old.DSTEXTOLIVRE IS NOT NULL)THEN c=c||',"DSTEXTOLIVRE":"'||coalesce(orvane_json_str(old.DSTEXTOLIVRE),'')||'"';
  IF(old.VLCAMBIALPOSITIVO IS NOT NULL)THEN c=c||',"VLCAMBIALPOSITIVO":"'||coalesce(old.VLCAMBIALPOSITIVO,'')||'"';
  IF(old.VLCAMBIALNEGATIVO IS NOT NULL)THEN c=c||',"VLCAMBIALNEGATIVO":"'||coalesce(old.VLCAMBIALNEGATIVO,'')||'"';
  IF(old.VLRETENCAOPIS IS NOT NULL)THEN c=c||',"VLRETENCAOPIS":"'||coalesce(old.VLRETENCAOPIS,'')||'"';
  IF(old.VLRETENCAOCOFINS IS NOT NULL)THEN c=c||',"VLRETENCAOCOFINS":"'||coalesce(old.VLRETENCAOCOFINS,'')||'"';
  IF(old.VLRETENCAOCONTRIBSOCIAL IS NOT NULL)THEN c=c||',"VLRETENCAOCONTRIBSOCIAL":"'||coalesce(old.VLRETENCAOCONTRIBSOCIAL,'')||'"';
  IF(old.VLRETENCAOIRRF IS NOT NULL)THEN c=c||',"VLRETENCAOIRRF":"'||coalesce(old.VLRETENCAOIRRF,'')||'"';
  IF(old.VLRETENCAOISS IS NOT NULL)THEN c=c||',"VLRETENCAOISS":"'||coalesce(old.VLRETENCAOISS,'')||'"';
  IF(old.VLRETENCAOINSS IS NOT NULL)THEN c=c||',"VLRETENCAOINSS":"'||coalesce(old.VLRETENCAOINSS,'')||'"';
  IF(old.VLLIQUIDOSEMRETENCAO IS NOT NULL)THEN c=c||',"VLLIQUIDOSEMRETENCAO":"'||coalesce(old.VLLIQUIDOSEMRETENCAO,'')||'"';
  IF(old.VLLIQUIDOSEMIPI IS NOT NULL)THEN c=c||',"VLLIQUIDOSEMIPI":"'||coalesce(old.VLLIQUIDOSEMIPI,'')||'"';
  IF(old.VLRETENCAO IS NOT NULL)THEN c=c||',"VLRETENCAO":"'||coalesce(old.VLRETENCAO,'')||'"';
  IF(old.VLBASEPIS IS NOT NULL)THEN c=c||',"VLBASEPIS":"'||coalesce(old.VLBASEPIS,'')||'"';
  IF(old.VLPIS IS NOT NULL)THEN c=c||',"VLPIS":"'||coalesce(old.VLPIS,'')||'"';
  IF(old.VLBASECOFINS IS NOT NULL)THEN c=c||',"VLBASECOFINS":"'||coalesce(old.VLBASECOFINS,'')||'"';
  IF(old.VLCOFINS IS NOT NULL)THEN c=c||',"VLCOFINS":"'||coalesce(old.VLCOFINS,'')||'"';
  IF(old.VLBASEIPI IS NOT NULL)THEN c=c||',"VLBASEIPI":"'||coalesce(old.VLBASEIPI,'')||'"';
  IF(old.VLIPI IS NOT NULL)THEN c=c||',"VLIPI":"'||coalesce(old.VLIPI,'')||'"';
  IF(old.VLICMS IS NOT NULL)THEN c=c||',"VLICMS":"'||coalesce(old.VLICMS,'')||'"';
  IF(old.VLTARIFA IS NOT NULL)THEN c=c||',"VLTARIFA":"'||coalesce(old.VLTARIFA,'')||'"';
  IF(old.VLISS IS NOT NULL)THEN c=c||',"VLISS":"'||coalesce(old.VLISS,'')||'"';
  IF(old.XPAG IS NOT NULL)THEN c=c||',"XPAG":"'||coalesce(orvane_json_str(old.XPAG),'')||'"';
  IF(old.BORATEIO IS NOT NULL)THEN c=c||',"BORATEIO":"'||coalesce(orvane_json_str(old.BORATEIO),'')||'"';
  IF(old.VLJUROSANTECIPACAO IS NOT NULL)THEN c=c||',"VLJUROSANTECIPACAO":"'||coalesce(old.VLJUROSANTECIPACAO,'')||'"';
  IF(old.CAUT IS NOT NULL)THEN c=c||',"CAUT":"'||coalesce(orvane_json_str(old.CAUT),'')||'"';
  IF(old.ALPIS IS NOT NULL)THEN c=c||',"ALPIS":"'||coalesce(old.ALPIS,'')||'"';
  IF(old.ALCOFINS IS NOT NULL)THEN c=c||',"ALCOFINS":"'||coalesce(old.ALCOFINS,'')||'"';
  IF(old.DSDOCUMENTO IS NOT NULL)THEN c=c||',"DSDOCUMENTO":"'||coalesce(orvane_json_str(old.DSDOCUMENTO),'')||'"';
  IF(old.CDUSUARIOI IS NOT NULL)THEN c=c||',"CDUSUARIOI":"'||coalesce(old.CDUSUARIOI,'')||'"';
  IF(old.CDUSUARIOA IS NOT NULL)THEN c=c||',"CDUSUARIOA":"'||coalesce(old.CDUSUARIOA,'')||'"';
  IF(old.CDCOMPUTADORI IS NOT NULL)THEN c=c||',"CDCOMPUTADORI":"'||coalesce(old.CDCOMPUTADORI,'')||'"';
  IF(old.CDCOMPUTADORA IS NOT NULL)THEN c=c||',"CDCOMPUTADORA":"'||coalesce(old.CDCOMPUTADORA,'')||'"';
  IF(old.TSINCLUSAO IS NOT NULL)THEN c=c||',"TSINCLUSAO":"'||coalesce(old.TSINCLUSAO,'')||'"';
  IF(old.TSALTERACAO IS NOT NULL)THEN c=c||',"TSALTERACAO":"'||coalesce(old.TSALTERACAO,'')||'"';
  q='{"duplicata":{'||SUBSTRING(:C FROM 2)||'}}';
  insert into LOGduplicata(cdempresa,cdsaida,CDduplicata,USULOGIN,OPERACAO,SQL_Script,nuversao,tslog)VALUES(old.cdempresa,old.cdsaida,old.CDduplicata,user,'D',:Q,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  IF((old.DSOBSERVACAO is not null) and (trim(old.DSOBSERVACAO)<>'')) THEN
  BEGIN
    V='CDduplicata='||old.CDduplicata;
    q='UPDATE duplicata SET DSOBSERVACAO=:BLOB ';
    IF(V<>'')THEN
      Q=Q||' WHERE '||V;
    insert into logduplicata(cdempresa,cdsaida,CDduplicata,USULOGIN,OPERACAO,SQL_Script,Blob_field,nuversao,tslog)VALUES(old.cdempresa,old.cdsaida,old.CDduplicata,user,'B',:Q,old.DSOBSERVACAO,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  END
  IF((old.DSOBSERVACAOBOLETO is not null) and (trim(old.DSOBSERVACAOBOLETO)<>'')) THEN
  BEGIN
    V='CDduplicata='||old.CDduplicata;
    q='UPDATE duplicata SET DSOBSERVACAOBOLETO=:BLOB ';
    IF(V<>'')THEN
      Q=Q||' WHERE '||V;
    insert into logduplicata(cdempresa,cdsaida,CDduplicata,USULOGIN,OPERACAO,SQL_Script,Blob_field,nuversao,tslog)VALUES(old.cdempresa,old.cdsaida,old.CDduplicata,user,'B',:Q,old.DSOBSERVACAOBOLETO,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  END
  IF((old.DSMENSAGEM is not null) and (trim(old.DSMENSAGEM)<>'')) THEN
  BEGIN
    V='CDduplicata='||old.CDduplicata;
    q='UPDATE duplicata SET DSMENSAGEM=:BLOB ';
    IF(V<>'')THEN
      Q=Q||' WHERE '||V;
    insert into logduplicata(cdempresa,cdsaida,CDduplicata,USULOGIN,OPERACAO,SQL_Script,Blob_field,nuversao,tslog)VALUES(old.cdempresa,old.cdsaida,old.CDduplicata,user,'B',:Q,old.DSMENSAGEM,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  END
  IF((old.DSTEXTOLIVRE is not null) and (trim(old.DSTEXTOLIVRE)<>'')) THEN
  BEGIN
    V='CDduplicata='||old.CDduplicata;
    q='UPDATE duplicata SET DSTEXTOLIVRE=:BLOB ';
    IF(V<>'')THEN
      Q=Q||' WHERE '||V;
    insert into logduplicata(cdempresa,cdsaida,CDduplicata,USULOGIN,OPERACAO,SQL_Script,Blob_field,nuversao,tslog)VALUES(old.cdempresa,old.cdsaida,old.CDduplicata,user,'B',:Q,old.DSTEXTOLIVRE,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  END
END^

CREATE OR ALTER trigger duplicata_au9 for duplicata
active after update position 0
AS
  DECLARE VARIABLE C BLOB SUB_TYPE TEXT;
  DECLARE VARIABLE V BLOB SUB_TYPE TEXT;
  DECLARE VARIABLE Q BLOB SUB_TYPE TEXT;
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM empresa WHERE cdempresa=new.cdempresa AND bologduplicata='S')) THEN EXIT;
  c = '';
 c=c||',"CDDUPLICATA":"'||coalesce(new.CDDUPLICATA,'')||'"';
  IF(coalesce(NEW.CDEMPRESA,0)<>coalesce(OLD.CDEMPRESA,0)) THEN c=c||',"CDEMPRESA":"'||coalesce(new.CDEMPRESA,'')||'"';
  IF(coalesce(NEW.CDSTDUPLICATA,0)<>coalesce(OLD.CDSTDUPLICATA,0)) THEN c=c||',"CDSTDUPLICATA":"'||coalesce(new.CDSTDUPLICATA,'')||'"';
  IF(coalesce(NEW.CDTPPAGAMENTO,0)<>coalesce(OLD.CDTPPAGAMENTO,0)) THEN c=c||',"CDTPPAGAMENTO":"'||coalesce(new.CDTPPAGAMENTO,'')||'"';
  IF(coalesce(NEW.CDREPRESENTANTE,0)<>coalesce(OLD.CDREPRESENTANTE,0)) THEN c=c||',"CDREPRESENTANTE":"'||coalesce(new.CDREPRESENTANTE,'')||'"';
  IF(coalesce(NEW.CDSAIDA,0)<>coalesce(OLD.CDSAIDA,0)) THEN c=c||',"CDSAIDA":"'||coalesce(new.CDSAIDA,'')||'"';
  IF(coalesce(NEW.CDCLIENTE,0)<>coalesce(OLD.CDCLIENTE,0)) THEN c=c||',"CDCLIENTE":"'||coalesce(new.CDCLIENTE,'')||'"';
  IF(coalesce(NEW.CDTPCOBRANCA,0)<>coalesce(OLD.CDTPCOBRANCA,0)) THEN c=c||',"CDTPCOBRANCA":"'||coalesce(new.CDTPCOBRANCA,'')||'"';
  IF(coalesce(NEW.CDPLCONTA,0)<>coalesce(OLD.CDPLCONTA,0)) THEN c=c||',"CDPLCONTA":"'||coalesce(new.CDPLCONTA,'')||'"';
  IF(coalesce(NEW.CDCONTA,0)<>coalesce(OLD.CDCONTA,0)) THEN c=c||',"CDCONTA":"'||coalesce(new.CDCONTA,'')||'"';
  IF(coalesce(NEW.CDNEGOCIACAOSAIDA,0)<>coalesce(OLD.CDNEGOCIACAOSAIDA,0)) THEN c=c||',"CDNEGOCIACAOSAIDA":"'||coalesce(new.CDNEGOCIACAOSAIDA,'')||'"';
  IF(coalesce(NEW.CDCTE,0)<>coalesce(OLD.CDCTE,0)) THEN c=c||',"CDCTE":"'||coalesce(new.CDCTE,'')||'"';
  IF(coalesce(NEW.CDCNTCUSTO,0)<>coalesce(OLD.CDCNTCUSTO,0)) THEN c=c||',"CDCNTCUSTO":"'||coalesce(new.CDCNTCUSTO,'')||'"';
  IF(coalesce(NEW.CDSETBOLETO,0)<>coalesce(OLD.CDSETBOLETO,0)) THEN c=c||',"CDSETBOLETO":"'||coalesce(new.CDSETBOLETO,'')||'"';
  IF(coalesce(NEW.CDUSUARIOBAIXA,0)<>coalesce(OLD.CDUSUARIOBAIXA,0)) THEN c=c||',"CDUSUARIOBAIXA":"'||coalesce(new.CDUSUARIOBAIXA,'')||'"';
  IF(coalesce(NEW.CDUSUARIOL,0)<>coalesce(OLD.CDUSUARIOL,0)) THEN c=c||',"CDUSUARIOL":"'||coalesce(new.CDUSUARIOL,'')||'"';
  IF(coalesce(NEW.CDCOMPUTADORL,0)<>coalesce(OLD.CDCOMPUTADORL,0)) THEN c=c||',"CDCOMPUTADORL":"'||coalesce(new.CDCOMPUTADORL,'')||'"';
  IF(coalesce(NEW.CDTPDUPLICATA,0)<>coalesce(OLD.CDTPDUPLICATA,0)) THEN c=c||',"CDTPDUPLICATA":"'||coalesce(new.CDTPDUPLICATA,'')||'"';
  IF(coalesce(NEW.CDBANCODEVOLUCAO,0)<>coalesce(OLD.CDBANCODEVOLUCAO,0)) THEN c=c||',"CDBANCODEVOLUCAO":"'||coalesce(new.CDBANCODEVOLUCAO,'')||'"';
  IF(coalesce(NEW.CDITCONTRATOPARCELA,0)<>coalesce(OLD.CDITCONTRATOPARCELA,0)) THEN c=c||',"CDITCONTRATOPARCELA":"'||coalesce(new.CDITCONTRATOPARCELA,'')||'"';
  IF(coalesce(NEW.CDSTREGCOBRANCA,0)<>coalesce(OLD.CDSTREGCOBRANCA,0)) THEN c=c||',"CDSTREGCOBRANCA":"'||coalesce(new.CDSTREGCOBRANCA,'')||'"';
  IF(coalesce(NEW.CDTPAG,0)<>coalesce(OLD.CDTPAG,0)) THEN c=c||',"CDTPAG":"'||coalesce(new.CDTPAG,'')||'"';
  IF(coalesce(NEW.CDTBAND,0)<>coalesce(OLD.CDTBAND,0)) THEN c=c||',"CDTBAND":"'||coalesce(new.CDTBAND,'')||'"';
  IF(coalesce(NEW.NUSTPIS,'')<>coalesce(OLD.NUSTPIS,'')) THEN c=c||',"NUSTPIS":"'||coalesce(orvane_json_str(new.NUSTPIS),'')||'"';
  IF(coalesce(NEW.NUSTCOFINS,'')<>coalesce(OLD.NUSTCOFINS,'')) THEN c=c||',"NUSTCOFINS":"'||coalesce(orvane_json_str(new.NUSTCOFINS),'')||'"';
  IF(coalesce(NEW.CDPLCONTABIL0500,0)<>coalesce(OLD.CDPLCONTABIL0500,0)) THEN c=c||',"CDPLCONTABIL0500":"'||coalesce(new.CDPLCONTABIL0500,'')||'"';
  IF(coalesce(NEW.CDNAT_BC_CRED,'')<>coalesce(OLD.CDNAT_BC_CRED,'')) THEN c=c||',"CDNAT_BC_CRED":"'||coalesce(orvane_json_str(new.CDNAT_BC_CRED),'')||'"';
  IF(coalesce(NEW.CDIND_ORIG_CRED,'')<>coalesce(OLD.CDIND_ORIG_CRED,'')) THEN c=c||',"CDIND_ORIG_CRED":"'||coalesce(orvane_json_str(new.CDIND_ORIG_CRED),'')||'"';
  IF(coalesce(NEW.CDMOVIMENTACAO,0)<>coalesce(OLD.CDMOVIMENTACAO,0)) THEN c=c||',"CDMOVIMENTACAO":"'||coalesce(new.CDMOVIMENTACAO,'')||'"';
  IF(coalesce(NEW.NUCNTCUSTO,'')<>coalesce(OLD.NUCNTCUSTO,'')) THEN c=c||',"NUCNTCUSTO":"'||coalesce(orvane_json_str(new.NUCNTCUSTO),'')||'"';
  IF(coalesce(NEW.NUDUPLICATA,'')<>coalesce(OLD.NUDUPLICATA,'')) THEN c=c||',"NUDUPLICATA":"'||coalesce(orvane_json_str(new.NUDUPLICATA),'')||'"';
  IF(coalesce(NEW.NUAGENCIA,'')<>coalesce(OLD.NUAGENCIA,'')) THEN c=c||',"NUAGENCIA":"'||coalesce(orvane_json_str(new.NUAGENCIA),'')||'"';
  IF(coalesce(NEW.DTEMISSAO,'')<>coalesce(OLD.DTEMISSAO,'')) THEN c=c||',"DTEMISSAO":"'||coalesce(new.DTEMISSAO,'')||'"';
  IF(coalesce(NEW.DTVENCIMENTO,'')<>coalesce(OLD.DTVENCIMENTO,'')) THEN c=c||',"DTVENCIMENTO":"'||coalesce(new.DTVENCIMENTO,'')||'"';
  IF(coalesce(NEW.DTENTRADA,'')<>coalesce(OLD.DTENTRADA,'')) THEN c=c||',"DTENTRADA":"'||coalesce(new.DTENTRADA,'')||'"';
  IF(coalesce(NEW.DTPRORROGACAO,'')<>coalesce(OLD.DTPRORROGACAO,'')) THEN c=c||',"DTPRORROGACAO":"'||coalesce(new.DTPRORROGACAO,'')||'"';
  IF(coalesce(NEW.VLDUPLICATA,0)<>coalesce(OLD.VLDUPLICATA,0)) THEN c=c||',"VLDUPLICATA":"'||coalesce(new.VLDUPLICATA,'')||'"';
  IF(coalesce(NEW.DSHISTORICO,'')<>coalesce(OLD.DSHISTORICO,'')) THEN c=c||',"DSHISTORICO":"'||coalesce(orvane_json_str(new.DSHISTORICO),'')||'"';
  IF(coalesce(NEW.DTBAIXA,'')<>coalesce(OLD.DTBAIXA,'')) THEN c=c||',"DTBAIXA":"'||coalesce(new.DTBAIXA,'')||'"';
  IF(coalesce(NEW.VLBAIXA,0)<>coalesce(OLD.VLBAIXA,0)) THEN c=c||',"VLBAIXA":"'||coalesce(new.VLBAIXA,'')||'"';
  IF(coalesce(NEW.VLDESCONTO,0)<>coalesce(OLD.VLDESCONTO,0)) THEN c=c||',"VLDESCONTO":"'||coalesce(new.VLDESCONTO,'')||'"';
  IF(coalesce(NEW.VLDEVOLUCAO,0)<>coalesce(OLD.VLDEVOLUCAO,0)) THEN c=c||',"VLDEVOLUCAO":"'||coalesce(new.VLDEVOLUCAO,'')||'"';
  IF(coalesce(NEW.VLABATIMENTO,0)<>coalesce(OLD.VLABATIMENTO,0)) THEN c=c||',"VLABATIMENTO":"'||coalesce(new.VLABATIMENTO,'')||'"';
  IF(coalesce(NEW.PRMORADIARIA,0)<>coalesce(OLD.PRMORADIARIA,0)) THEN c=c||',"PRMORADIARIA":"'||coalesce(new.PRMORADIARIA,'')||'"';
  IF(coalesce(NEW.VLSALDO,0)<>coalesce(OLD.VLSALDO,0)) THEN c=c||',"VLSALDO":"'||coalesce(new.VLSALDO,'')||'"';
  IF(coalesce(NEW.VLDEDUCAO,0)<>coalesce(OLD.VLDEDUCAO,0)) THEN c=c||',"VLDEDUCAO":"'||coalesce(new.VLDEDUCAO,'')||'"';
  IF(coalesce(NEW.VLACRESCIMO,0)<>coalesce(OLD.VLACRESCIMO,0)) THEN c=c||',"VLACRESCIMO":"'||coalesce(new.VLACRESCIMO,'')||'"';
  IF(coalesce(NEW.VLRECEBIDO,0)<>coalesce(OLD.VLRECEBIDO,0)) THEN c=c||',"VLRECEBIDO":"'||coalesce(new.VLRECEBIDO,'')||'"';
  IF(coalesce(NEW.PRMULTA,0)<>coalesce(OLD.PRMULTA,0)) THEN c=c||',"PRMULTA":"'||coalesce(new.PRMULTA,'')||'"';
  IF(coalesce(NEW.VLMULTA,0)<>coalesce(OLD.VLMULTA,0)) THEN c=c||',"VLMULTA":"'||coalesce(new.VLMULTA,'')||'"';
  IF(coalesce(NEW.VLJUROS,0)<>coalesce(OLD.VLJUROS,0)) THEN c=c||',"VLJUROS":"'||coalesce(new.VLJUROS,'')||'"';
  IF(coalesce(NEW.VLCOMISSAO,0)<>coalesce(OLD.VLCOMISSAO,0)) THEN c=c||',"VLCOMISSAO":"'||coalesce(new.VLCOMISSAO,'')||'"';
  IF(coalesce(NEW.NUBOLETA,'')<>coalesce(OLD.NUBOLETA,'')) THEN c=c||',"NUBOLETA":"'||coalesce(orvane_json_str(new.NUBOLETA),'')||'"';
  IF(coalesce(NEW.BOENVIADO,'')<>coalesce(OLD.BOENVIADO,'')) THEN c=c||',"BOENVIADO":"'||coalesce(orvane_json_str(new.BOENVIADO),'')||'"';
  IF(coalesce(NEW.BOIMPRESSA,'')<>coalesce(OLD.BOIMPRESSA,'')) THEN c=c||',"BOIMPRESSA":"'||coalesce(orvane_json_str(new.BOIMPRESSA),'')||'"';
  IF(coalesce(NEW.NUCAIXA,0)<>coalesce(OLD.NUCAIXA,0)) THEN c=c||',"NUCAIXA":"'||coalesce(new.NUCAIXA,'')||'"';
  IF(coalesce(NEW.DSOBSERVACAO,'')<>coalesce(OLD.DSOBSERVACAO,'')) THEN c=c||',"DSOBSERVACAO":"'||coalesce(orvane_json_str(new.DSOBSERVACAO),'')||'"';
  IF(coalesce(NEW.NUNOSSONUMERO,'')<>coalesce(OLD.NUNOSSONUMERO,'')) THEN c=c||',"NUNOSSONUMERO":"'||coalesce(orvane_json_str(new.NUNOSSONUMERO),'')||'"';
  IF(coalesce(NEW.NUNOSSONUMERODIGITOVERIFICADOR,'')<>coalesce(OLD.NUNOSSONUMERODIGITOVERIFICADOR,'')) THEN c=c||',"NUNOSSONUMERODIGITOVERIFICADOR":"'||coalesce(orvane_json_str(new.NUNOSSONUMERODIGITOVERIFICADOR),'')||'"';
  IF(coalesce(NEW.NUPLCONTA,'')<>coalesce(OLD.NUPLCONTA,'')) THEN c=c||',"NUPLCONTA":"'||coalesce(orvane_json_str(new.NUPLCONTA),'')||'"';
  IF(coalesce(NEW.VLJUROSNRECEBIDO,0)<>coalesce(OLD.VLJUROSNRECEBIDO,0)) THEN c=c||',"VLJUROSNRECEBIDO":"'||coalesce(new.VLJUROSNRECEBIDO,'')||'"';
  IF(coalesce(NEW.DSPARCELA,'')<>coalesce(OLD.DSPARCELA,'')) THEN c=c||',"DSPARCELA":"'||coalesce(orvane_json_str(new.DSPARCELA),'')||'"';
  IF(coalesce(NEW.TSLIBERADO,'')<>coalesce(OLD.TSLIBERADO,'')) THEN c=c||',"TSLIBERADO":"'||coalesce(new.TSLIBERADO,'')||'"';
  IF(coalesce(NEW.NUCPFCNPJ,'')<>coalesce(OLD.NUCPFCNPJ,'')) THEN c=c||',"NUCPFCNPJ":"'||coalesce(orvane_json_str(new.NUCPFCNPJ),'')||'"';
  IF(coalesce(NEW.NUCPFCNPJ2,'')<>coalesce(OLD.NUCPFCNPJ2,'')) THEN c=c||',"NUCPFCNPJ2":"'||coalesce(orvane_json_str(new.NUCPFCNPJ2),'')||'"';
  IF(coalesce(NEW.NMEMITENTE,'')<>coalesce(OLD.NMEMITENTE,'')) THEN c=c||',"NMEMITENTE":"'||coalesce(orvane_json_str(new.NMEMITENTE),'')||'"';
  IF(coalesce(NEW.NMEMITENTE2,'')<>coalesce(OLD.NMEMITENTE2,'')) THEN c=c||',"NMEMITENTE2":"'||coalesce(orvane_json_str(new.NMEMITENTE2),'')||'"';
  IF(coalesce(NEW.NUCONTACORRENTE,'')<>coalesce(OLD.NUCONTACORRENTE,'')) THEN c=c||',"NUCONTACORRENTE":"'||coalesce(orvane_json_str(new.NUCONTACORRENTE),'')||'"';
  IF(coalesce(NEW.TPPESSOA,'')<>coalesce(OLD.TPPESSOA,'')) THEN c=c||',"TPPESSOA":"'||coalesce(orvane_json_str(new.TPPESSOA),'')||'"';
  IF(coalesce(NEW.DSOBSERVACAOBOLETO,'')<>coalesce(OLD.DSOBSERVACAOBOLETO,'')) THEN c=c||',"DSOBSERVACAOBOLETO":"'||coalesce(orvane_json_str(new.DSOBSERVACAOBOLETO),'')||'"';
  IF(coalesce(NEW.VLCOMISSAOABERTA,0)<>coalesce(OLD.VLCOMISSAOABERTA,0)) THEN c=c||',"VLCOMISSAOABERTA":"'||coalesce(new.VLCOMISSAOABERTA,'')||'"';
  IF(coalesce(NEW.DSMENSAGEM,'')<>coalesce(OLD.DSMENSAGEM,'')) THEN c=c||',"DSMENSAGEM":"'||coalesce(orvane_json_str(new.DSMENSAGEM),'')||'"';
  IF(coalesce(NEW.DSTEXTOLIVRE,'')<>coalesce(OLD.DSTEXTOLIVRE,'')) THEN c=c||',"DSTEXTOLIVRE":"'||coalesce(orvane_json_str(new.DSTEXTOLIVRE),'')||'"';
  IF(coalesce(NEW.VLCAMBIALPOSITIVO,0)<>coalesce(OLD.VLCAMBIALPOSITIVO,0)) THEN c=c||',"VLCAMBIALPOSITIVO":"'||coalesce(new.VLCAMBIALPOSITIVO,'')||'"';
  IF(coalesce(NEW.VLCAMBIALNEGATIVO,0)<>coalesce(OLD.VLCAMBIALNEGATIVO,0)) THEN c=c||',"VLCAMBIALNEGATIVO":"'||coalesce(new.VLCAMBIALNEGATIVO,'')||'"';
  IF(coalesce(NEW.VLRETENCAOPIS,0)<>coalesce(OLD.VLRETENCAOPIS,0)) THEN c=c||',"VLRETENCAOPIS":"'||coalesce(new.VLRETENCAOPIS,'')||'"';
  IF(coalesce(NEW.VLRETENCAOCOFINS,0)<>coalesce(OLD.VLRETENCAOCOFINS,0)) THEN c=c||',"VLRETENCAOCOFINS":"'||coalesce(new.VLRETENCAOCOFINS,'')||'"';
  IF(coalesce(NEW.VLRETENCAOCONTRIBSOCIAL,0)<>coalesce(OLD.VLRETENCAOCONTRIBSOCIAL,0)) THEN c=c||',"VLRETENCAOCONTRIBSOCIAL":"'||coalesce(new.VLRETENCAOCONTRIBSOCIAL,'')||'"';
  IF(coalesce(NEW.VLRETENCAOIRRF,0)<>coalesce(OLD.VLRETENCAOIRRF,0)) THEN c=c||',"VLRETENCAOIRRF":"'||coalesce(new.VLRETENCAOIRRF,'')||'"';
  IF(coalesce(NEW.VLRETENCAOISS,0)<>coalesce(OLD.VLRETENCAOISS,0)) THEN c=c||',"VLRETENCAOISS":"'||coalesce(new.VLRETENCAOISS,'')||'"';
  IF(coalesce(NEW.VLRETENCAOINSS,0)<>coalesce(OLD.VLRETENCAOINSS,0)) THEN c=c||',"VLRETENCAOINSS":"'||coalesce(new.VLRETENCAOINSS,'')||'"';
  IF(coalesce(NEW.VLLIQUIDOSEMRETENCAO,0)<>coalesce(OLD.VLLIQUIDOSEMRETENCAO,0)) THEN c=c||',"VLLIQUIDOSEMRETENCAO":"'||coalesce(new.VLLIQUIDOSEMRETENCAO,'')||'"';
  IF(coalesce(NEW.VLLIQUIDOSEMIPI,0)<>coalesce(OLD.VLLIQUIDOSEMIPI,0)) THEN c=c||',"VLLIQUIDOSEMIPI":"'||coalesce(new.VLLIQUIDOSEMIPI,'')||'"';
  IF(coalesce(NEW.VLRETENCAO,0)<>coalesce(OLD.VLRETENCAO,0)) THEN c=c||',"VLRETENCAO":"'||coalesce(new.VLRETENCAO,'')||'"';
  IF(coalesce(NEW.VLBASEPIS,0)<>coalesce(OLD.VLBASEPIS,0)) THEN c=c||',"VLBASEPIS":"'||coalesce(new.VLBASEPIS,'')||'"';
  IF(coalesce(NEW.VLPIS,0)<>coalesce(OLD.VLPIS,0)) THEN c=c||',"VLPIS":"'||coalesce(new.VLPIS,'')||'"';
  IF(coalesce(NEW.VLBASECOFINS,0)<>coalesce(OLD.VLBASECOFINS,0)) THEN c=c||',"VLBASECOFINS":"'||coalesce(new.VLBASECOFINS,'')||'"';
  IF(coalesce(NEW.VLCOFINS,0)<>coalesce(OLD.VLCOFINS,0)) THEN c=c||',"VLCOFINS":"'||coalesce(new.VLCOFINS,'')||'"';
  IF(coalesce(NEW.VLBASEIPI,0)<>coalesce(OLD.VLBASEIPI,0)) THEN c=c||',"VLBASEIPI":"'||coalesce(new.VLBASEIPI,'')||'"';
  IF(coalesce(NEW.VLIPI,0)<>coalesce(OLD.VLIPI,0)) THEN c=c||',"VLIPI":"'||coalesce(new.VLIPI,'')||'"';
  IF(coalesce(NEW.VLICMS,0)<>coalesce(OLD.VLICMS,0)) THEN c=c||',"VLICMS":"'||coalesce(new.VLICMS,'')||'"';
  IF(coalesce(NEW.VLTARIFA,0)<>coalesce(OLD.VLTARIFA,0)) THEN c=c||',"VLTARIFA":"'||coalesce(new.VLTARIFA,'')||'"';
  IF(coalesce(NEW.VLISS,0)<>coalesce(OLD.VLISS,0)) THEN c=c||',"VLISS":"'||coalesce(new.VLISS,'')||'"';
  IF(coalesce(NEW.XPAG,'')<>coalesce(OLD.XPAG,'')) THEN c=c||',"XPAG":"'||coalesce(orvane_json_str(new.XPAG),'')||'"';
  IF(coalesce(NEW.BORATEIO,'')<>coalesce(OLD.BORATEIO,'')) THEN c=c||',"BORATEIO":"'||coalesce(orvane_json_str(new.BORATEIO),'')||'"';
  IF(coalesce(NEW.VLJUROSANTECIPACAO,0)<>coalesce(OLD.VLJUROSANTECIPACAO,0)) THEN c=c||',"VLJUROSANTECIPACAO":"'||coalesce(new.VLJUROSANTECIPACAO,'')||'"';
  IF(coalesce(NEW.CAUT,'')<>coalesce(OLD.CAUT,'')) THEN c=c||',"CAUT":"'||coalesce(orvane_json_str(new.CAUT),'')||'"';
  IF(coalesce(NEW.ALPIS,0)<>coalesce(OLD.ALPIS,0)) THEN c=c||',"ALPIS":"'||coalesce(new.ALPIS,'')||'"';
  IF(coalesce(NEW.ALCOFINS,0)<>coalesce(OLD.ALCOFINS,0)) THEN c=c||',"ALCOFINS":"'||coalesce(new.ALCOFINS,'')||'"';
  IF(coalesce(NEW.DSDOCUMENTO,'')<>coalesce(OLD.DSDOCUMENTO,'')) THEN c=c||',"DSDOCUMENTO":"'||coalesce(orvane_json_str(new.DSDOCUMENTO),'')||'"';
  IF(coalesce(NEW.CDUSUARIOI,0)<>coalesce(OLD.CDUSUARIOI,0)) THEN c=c||',"CDUSUARIOI":"'||coalesce(new.CDUSUARIOI,'')||'"';
  IF(coalesce(NEW.CDUSUARIOA,0)<>coalesce(OLD.CDUSUARIOA,0)) THEN c=c||',"CDUSUARIOA":"'||coalesce(new.CDUSUARIOA,'')||'"';
  IF(coalesce(NEW.CDCOMPUTADORI,0)<>coalesce(OLD.CDCOMPUTADORI,0)) THEN c=c||',"CDCOMPUTADORI":"'||coalesce(new.CDCOMPUTADORI,'')||'"';
  IF(coalesce(NEW.CDCOMPUTADORA,0)<>coalesce(OLD.CDCOMPUTADORA,0)) THEN c=c||',"CDCOMPUTADORA":"'||coalesce(new.CDCOMPUTADORA,'')||'"';
  IF(coalesce(NEW.TSINCLUSAO,'')<>coalesce(OLD.TSINCLUSAO,'')) THEN c=c||',"TSINCLUSAO":"'||coalesce(new.TSINCLUSAO,'')||'"';
  IF(coalesce(NEW.TSALTERACAO,'')<>coalesce(OLD.TSALTERACAO,'')) THEN c=c||',"TSALTERACAO":"'||coalesce(new.TSALTERACAO,'')||'"';
  V='CDEMPRESA='||NEW.CDEMPRESA||' and CDduplicata='||NEW.CDduplicata;
  q='{"duplicata":{'||SUBSTRING(:C FROM 2)||'}}';
  insert into LOGduplicata(cdempresa,cdsaida,CDduplicata,USULOGIN,OPERACAO,SQL_Script,nuversao,tslog)VALUES(old.cdempresa,old.cdsaida,OLD.CDduplicata,user,'U',:Q,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  IF (coalesce(NEW.DSOBSERVACAO,'')<>coalesce(OLD.DSOBSERVACAO,'')) THEN
  BEGIN
    q='UPDATE duplicata SET DSOBSERVACAO=:BLOB ';
    IF(V<>'')THEN
      Q=Q||' WHERE '||V;
    IF(Q<>'')THEN
      insert into LOGduplicata(cdempresa,cdsaida,CDduplicata,USULOGIN,OPERACAO,SQL_Script,Blob_field,nuversao,tslog)VALUES(old.cdempresa,old.cdsaida,OLD.CDduplicata,user,'B',:Q,new.DSOBSERVACAO,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  END
  IF (coalesce(NEW.DSOBSERVACAOBOLETO,'')<>coalesce(OLD.DSOBSERVACAOBOLETO,'')) THEN
  BEGIN
    q='UPDATE duplicata SET DSOBSERVACAOBOLETO=:BLOB ';
    IF(V<>'')THEN
      Q=Q||' WHERE '||V;
    IF(Q<>'')THEN
      insert into LOGduplicata(cdempresa,cdsaida,CDduplicata,USULOGIN,OPERACAO,SQL_Script,Blob_field,nuversao,tslog)VALUES(old.cdempresa,old.cdsaida,OLD.CDduplicata,user,'B',:Q,new.DSOBSERVACAOBOLETO,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  END
  IF (coalesce(NEW.DSMENSAGEM,'')<>coalesce(OLD.DSMENSAGEM,'')) THEN
  BEGIN
    q='UPDATE duplicata SET DSMENSAGEM=:BLOB ';
    IF(V<>'')THEN
      Q=Q||' WHERE '||V;
    IF(Q<>'')THEN
      insert into LOGduplicata(cdempresa,cdsaida,CDduplicata,USULOGIN,OPERACAO,SQL_Script,Blob_field,nuversao,tslog)VALUES(old.cdempresa,old.cdsaida,OLD.CDduplicata,user,'B',:Q,new.DSMENSAGEM,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  END
  IF (coalesce(NEW.DSTEXTOLIVRE,'')<>coalesce(OLD.DSTEXTOLIVRE,'')) THEN
  BEGIN
    q='UPDATE duplicata SET DSTEXTOLIVRE=:BLOB ';
    IF(V<>'')THEN
      Q=Q||' WHERE '||V;
    IF(Q<>'')THEN
      insert into LOGduplicata(cdempresa,cdsaida,CDduplicata,USULOGIN,OPERACAO,SQL_Script,Blob_field,nuversao,tslog)VALUES(old.cdempresa,old.cdsaida,OLD.CDduplicata,user,'B',:Q,new.DSTEXTOLIVRE,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  END
END^

CREATE OR ALTER trigger autpagto_aI9 for autpagto
active after insert position 9
AS
  DECLARE VARIABLE C BLOB SUB_TYPE TEXT;
  DECLARE VARIABLE V BLOB SUB_TYPE TEXT;
  DECLARE VARIABLE Q BLOB SUB_TYPE TEXT;
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM empresa WHERE cdempresa=new.cdempresa AND bologautpagto='S')) THEN EXIT;
  c='';
  IF(new.CDEMPRESA IS NOT NULL)THEN c=c||',"CDEMPRESA":"'||coalesce(new.CDEMPRESA,'')||'"';
  IF(new.CDAUTPAGTO IS NOT NULL)THEN c=c||',"CDAUTPAGTO":"'||coalesce(new.CDAUTPAGTO,'')||'"';
  IF(new.CDFORNECEDOR IS NOT NULL)THEN c=c||',"CDFORNECEDOR":"'||coalesce(new.CDFORNECEDOR,'')||'"';
  IF(new.CDSTAUTPAGTO IS NOT NULL)THEN c=c||',"CDSTAUTPAGTO":"'||coalesce(new.CDSTAUTPAGTO,'')||'"';
  IF(new.CDTPPAGAMENTO IS NOT NULL)THEN c=c||',"CDTPPAGAMENTO":"'||coalesce(new.CDTPPAGAMENTO,'')||'"';
  IF(new.CDENTRADA IS NOT NULL)THEN c=c||',"CDENTRADA":"'||coalesce(new.CDENTRADA,'')||'"';
  IF(new.CDCNTCUSTO IS NOT NULL)THEN c=c||',"CDCNTCUSTO":"'||coalesce(new.CDCNTCUSTO,'')||'"';
  IF(new.CDTPCOBRANCA IS NOT NULL)THEN c=c||',"CDTPCOBRANCA":"'||coalesce(new.CDTPCOBRANCA,'')||'"';
  IF(new.CDPLCONTA IS NOT NULL)THEN c=c||',"CDPLCONTA":"'||coalesce(new.CDPLCONTA,'')||'"';
  IF(new.CDUSUARIOBAIXA IS NOT NULL)THEN c=c||',"CDUSUARIOBAIXA":"'||coalesce(new.CDUSUARIOBAIXA,'')||'"';
  IF(new.CDCONTA IS NOT NULL)THEN c=c||',"CDCONTA":"'||coalesce(new.CDCONTA,'')||'"';
  IF(new.CDPARCELAMENTOSAIDA IS NOT NULL)THEN c=c||',"CDPARCELAMENTOSAIDA":"'||coalesce(new.CDPARCELAMENTOSAIDA,'')||'"';
  IF(new.CDUSUARIOAPROVACAOFINANCEIRO IS NOT NULL)THEN c=c||',"CDUSUARIOAPROVACAOFINANCEIRO":"'||coalesce(new.CDUSUARIOAPROVACAOFINANCEIRO,'')||'"';
  IF(new.CDCOMPUTADORAPROVACAOFINANCEIRO IS NOT NULL)THEN c=c||',"CDCOMPUTADORAPROVACAOFINANCEIRO":"'||coalesce(new.CDCOMPUTADORAPROVACAOFINANCEIRO,'')||'"';
  IF(new.CDUSUARIOAUTPAGTO IS NOT NULL)THEN c=c||',"CDUSUARIOAUTPAGTO":"'||coalesce(new.CDUSUARIOAUTPAGTO,'')||'"';
  IF(new.CDCOMPUTADORAUTPAGTO IS NOT NULL)THEN c=c||',"CDCOMPUTADORAUTPAGTO":"'||coalesce(new.CDCOMPUTADORAUTPAGTO,'')||'"';
  IF(new.CDUSUARIOAPROVACAO IS NOT NULL)THEN c=c||',"CDUSUARIOAPROVACAO":"'||coalesce(new.CDUSUARIOAPROVACAO,'')||'"';
  IF(new.CDCOMPUTADORAPROVACAO IS NOT NULL)THEN c=c||',"CDCOMPUTADORAPROVACAO":"'||coalesce(new.CDCOMPUTADORAPROVACAO,'')||'"';
  IF(new.CDUSUARIODESAPROVACAO IS NOT NULL)THEN c=c||',"CDUSUARIODESAPROVACAO":"'||coalesce(new.CDUSUARIODESAPROVACAO,'')||'"';
  IF(new.CDCOMPUTADORDESAPROVACAO IS NOT NULL)THEN c=c||',"CDCOMPUTADORDESAPROVACAO":"'||coalesce(new.CDCOMPUTADORDESAPROVACAO,'')||'"';
  IF(new.CDSAIDA IS NOT NULL)THEN c=c||',"CDSAIDA":"'||coalesce(new.CDSAIDA,'')||'"';
  IF(new.NUSTCOFINS IS NOT NULL)THEN c=c||',"NUSTCOFINS":"'||coalesce(orvane_json_str(new.NUSTCOFINS),'')||'"';
  IF(new.NUSTPIS IS NOT NULL)THEN c=c||',"NUSTPIS":"'||coalesce(orvane_json_str(new.NUSTPIS),'')||'"';
  IF(new.CDNAT_BC_CRED IS NOT NULL)THEN c=c||',"CDNAT_BC_CRED":"'||coalesce(orvane_json_str(new.CDNAT_BC_CRED),'')||'"';
  IF(new.CDIND_ORIG_CRED IS NOT NULL)THEN c=c||',"CDIND_ORIG_CRED":"'||coalesce(orvane_json_str(new.CDIND_ORIG_CRED),'')||'"';
  IF(new.CDPLCONTABIL0500 IS NOT NULL)THEN c=c||',"CDPLCONTABIL0500":"'||coalesce(new.CDPLCONTABIL0500,'')||'"';
  IF(new.CDFUNCIONARIO IS NOT NULL)THEN c=c||',"CDFUNCIONARIO":"'||coalesce(new.CDFUNCIONARIO,'')||'"';
  IF(new.CDTPAG IS NOT NULL)THEN c=c||',"CDTPAG":"'||coalesce(new.CDTPAG,'')||'"';
  IF(new.CDMOVIMENTACAO IS NOT NULL)THEN c=c||',"CDMOVIMENTACAO":"'||coalesce(new.CDMOVIMENTACAO,'')||'"';
  IF(new.NUCNTCUSTO IS NOT NULL)THEN c=c||',"NUCNTCUSTO":"'||coalesce(orvane_json_str(new.NUCNTCUSTO),'')||'"';
  IF(new.NUAUTPAGTO IS NOT NULL)THEN c=c||',"NUAUTPAGTO":"'||coalesce(orvane_json_str(new.NUAUTPAGTO),'')||'"';
  IF(new.DTEMISSAO IS NOT NULL)THEN c=c||',"DTEMISSAO":"'||coalesce(new.DTEMISSAO,'')||'"';
  IF(new.DTVENCIMENTO IS NOT NULL)THEN c=c||',"DTVENCIMENTO":"'||coalesce(new.DTVENCIMENTO,'')||'"';
  IF(new.DTPRORROGACAO IS NOT NULL)THEN c=c||',"DTPRORROGACAO":"'||coalesce(new.DTPRORROGACAO,'')||'"';
  IF(new.VLAUTPAGTO IS NOT NULL)THEN c=c||',"VLAUTPAGTO":"'||coalesce(new.VLAUTPAGTO,'')||'"';
  IF(new.PRMORADIARIA IS NOT NULL)THEN c=c||',"PRMORADIARIA":"'||coalesce(new.PRMORADIARIA,'')||'"';
  IF(new.DSHISTORICO IS NOT NULL)THEN c=c||',"DSHISTORICO":"'||coalesce(orvane_json_str(new.DSHISTORICO),'')||'"';
  IF(new.DTBAIXA IS NOT NULL)THEN c=c||',"DTBAIXA":"'||coalesce(new.DTBAIXA,'')||'"';
  IF(new.VLBAIXA IS NOT NULL)THEN c=c||',"VLBAIXA":"'||coalesce(new.VLBAIXA,'')||'"';
  IF(new.VLPREVISTO IS NOT NULL)THEN c=c||',"VLPREVISTO":"'||coalesce(new.VLPREVISTO,'')||'"';
  IF(new.VLDESCONTO IS NOT NULL)THEN c=c||',"VLDESCONTO":"'||coalesce(new.VLDESCONTO,'')||'"';
  IF(new.PRMULTA IS NOT NULL)THEN c=c||',"PRMULTA":"'||coalesce(new.PRMULTA,'')||'"';
  IF(new.VLMULTA IS NOT NULL)THEN c=c||',"VLMULTA":"'||coalesce(new.VLMULTA,'')||'"';
  IF(new.DSOBSERVACAO IS NOT NULL)THEN c=c||',"DSOBSERVACAO":"'||coalesce(orvane_json_str(new.DSOBSERVACAO),'')||'"';
  IF(new.VLDEVOLUCAO IS NOT NULL)THEN c=c||',"VLDEVOLUCAO":"'||coalesce(new.VLDEVOLUCAO,'')||'"';
  IF(new.VLABATIMENTO IS NOT NULL)THEN c=c||',"VLABATIMENTO":"'||coalesce(new.VLABATIMENTO,'')||'"';
  IF(new.VLSALDO IS NOT NULL)THEN c=c||',"VLSALDO":"'||coalesce(new.VLSALDO,'')||'"';
  IF(new.VLDEDUCAO IS NOT NULL)THEN c=c||',"VLDEDUCAO":"'||coalesce(new.VLDEDUCAO,'')||'"';
  IF(new.VLACRESCIMO IS NOT NULL)THEN c=c||',"VLACRESCIMO":"'||coalesce(new.VLACRESCIMO,'')||'"';
  IF(new.VLJUROS IS NOT NULL)THEN c=c||',"VLJUROS":"'||coalesce(new.VLJUROS,'')||'"';
  IF(new.VLRECEBIDO IS NOT NULL)THEN c=c||',"VLRECEBIDO":"'||coalesce(new.VLRECEBIDO,'')||'"';
  IF(new.BOENVIADO IS NOT NULL)THEN c=c||',"BOENVIADO":"'||coalesce(orvane_json_str(new.BOENVIADO),'')||'"';
  IF(new.BOIMPRESSA IS NOT NULL)THEN c=c||',"BOIMPRESSA":"'||coalesce(orvane_json_str(new.BOIMPRESSA),'')||'"';
  IF(new.NUPLCONTA IS NOT NULL)THEN c=c||',"NUPLCONTA":"'||coalesce(orvane_json_str(new.NUPLCONTA),'')||'"';
  IF(new.DSPARCELA IS NOT NULL)THEN c=c||',"DSPARCELA":"'||coalesce(orvane_json_str(new.DSPARCELA),'')||'"';
  IF(new.DTENTRADA IS NOT NULL)THEN c=c||',"DTENTRADA":"'||coalesce(new.DTENTRADA,'')||'"';
  IF(new.TSAPROVACAO IS NOT NULL)THEN c=c||',"TSAPROVACAO":"'||coalesce(new.TSAPROVACAO,'')||'"';
  IF(new.TSAUTPAGTO IS NOT NULL)THEN c=c||',"TSAUTPAGTO":"'||coalesce(new.TSAUTPAGTO,'')||'"';
  IF(new.TSAPROVACAOFINANCEIRO IS NOT NULL)THEN c=c||',"TSAPROVACAOFINANCEIRO":"'||coalesce(new.TSAPROVACAOFINANCEIRO,'')||'"';
  IF(new.VLCAMBIALPOSITIVO IS NOT NULL)THEN c=c||',"VLCAMBIALPOSITIVO":"'||coalesce(new.VLCAMBIALPOSITIVO,'')||'"';
  IF(new.VLCAMBIALNEGATIVO IS NOT NULL)THEN c=c||',"VLCAMBIALNEGATIVO":"'||coalesce(new.VLCAMBIALNEGATIVO,'')||'"';
  IF(new.VLBASEPIS IS NOT NULL)THEN c=c||',"VLBASEPIS":"'||coalesce(new.VLBASEPIS,'')||'"';
  IF(new.VLBASECOFINS IS NOT NULL)THEN c=c||',"VLBASECOFINS":"'||coalesce(new.VLBASECOFINS,'')||'"';
  IF(new.ALPIS IS NOT NULL)THEN c=c||',"ALPIS":"'||coalesce(new.ALPIS,'')||'"';
  IF(new.ALCOFINS IS NOT NULL)THEN c=c||',"ALCOFINS":"'||coalesce(new.ALCOFINS,'')||'"';
  IF(new.VLPIS IS NOT NULL)THEN c=c||',"VLPIS":"'||coalesce(new.VLPIS,'')||'"';
  IF(new.VLCOFINS IS NOT NULL)THEN c=c||',"VLCOFINS":"'||coalesce(new.VLCOFINS,'')||'"';
  IF(new.DSDOCUMENTO IS NOT NULL)THEN c=c||',"DSDOCUMENTO":"'||coalesce(orvane_json_str(new.DSDOCUMENTO),'')||'"';
  IF(new.VLTARIFA IS NOT NULL)THEN c=c||',"VLTARIFA":"'||coalesce(new.VLTARIFA,'')||'"';
  IF(new.XPAG IS NOT NULL)THEN c=c||',"XPAG":"'||coalesce(orvane_json_str(new.XPAG),'')||'"';
  IF(new.BORATEIO IS NOT NULL)THEN c=c||',"BORATEIO":"'||coalesce(orvane_json_str(new.BORATEIO),'')||'"';
  IF(new.QTHORA IS NOT NULL)THEN c=c||',"QTHORA":"'||coalesce(new.QTHORA,'')||'"';
  IF(new.CDCTE IS NOT NULL)THEN c=c||',"CDCTE":"'||coalesce(new.CDCTE,'')||'"';
  IF(new.VLTAXA IS NOT NULL)THEN c=c||',"VLTAXA":"'||coalesce(new.VLTAXA,'')||'"';
  IF(new.CDUSUARIOI IS NOT NULL)THEN c=c||',"CDUSUARIOI":"'||coalesce(new.CDUSUARIOI,'')||'"';
  IF(new.CDUSUARIOA IS NOT NULL)THEN c=c||',"CDUSUARIOA":"'||coalesce(new.CDUSUARIOA,'')||'"';
  IF(new.CDCOMPUTADORI IS NOT NULL)THEN c=c||',"CDCOMPUTADORI":"'||coalesce(new.CDCOMPUTADORI,'')||'"';
  IF(new.CDCOMPUTADORA IS NOT NULL)THEN c=c||',"CDCOMPUTADORA":"'||coalesce(new.CDCOMPUTADORA,'')||'"';
  IF(new.TSINCLUSAO IS NOT NULL)THEN c=c||',"TSINCLUSAO":"'||coalesce(new.TSINCLUSAO,'')||'"';
  IF(new.TSALTERACAO IS NOT NULL)THEN c=c||',"TSALTERACAO":"'||coalesce(new.TSALTERACAO,'')||'"';
  q='{"autpagto":{'||SUBSTRING(:C FROM 2)||'}}';
  insert into LOGautpagto(cdempresa,cdentrada,CDautpagto,USULOGIN,OPERACAO,SQL_Script,nuversao,tslog)VALUES(new.cdempresa,new.cdentrada,new.CDautpagto,user,'I',:Q,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  IF((new.DSOBSERVACAO is not null) and (trim(new.DSOBSERVACAO)<>'')) THEN
  BEGIN
    V='CDautpagto='||new.CDautpagto;
    q='UPDATE autpagto SET DSOBSERVACAO=:BLOB ';
    IF(V<>'')THEN
      Q=Q||' WHERE '||V;
    insert into logautpagto(cdempresa,cdentrada,CDautpagto,USULOGIN,OPERACAO,SQL_Script,Blob_field,nuversao,tslog)VALUES(new.cdempresa,new.cdentrada,new.CDautpagto,user,'B',:Q,new.DSOBSERVACAO,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  END
END^

CREATE OR ALTER trigger autpagto_aD9 for autpagto
active after delete position 9
AS
  DECLARE VARIABLE C BLOB SUB_TYPE TEXT;
  DECLARE VARIABLE V BLOB SUB_TYPE TEXT;
  DECLARE VARIABLE Q BLOB SUB_TYPE TEXT;
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM empresa WHERE cdempresa=old.cdempresa AND bologautpagto='S')) THEN EXIT;
  c='';
  IF(old.CDEMPRESA IS NOT NULL)THEN c=c||',"CDEMPRESA":"'||coalesce(old.CDEMPRESA,'')||'"';
  IF(old.CDAUTPAGTO IS NOT NULL)THEN c=c||',"CDAUTPAGTO":"'||coalesce(old.CDAUTPAGTO,'')||'"';
  IF(old.CDFORNECEDOR IS NOT NULL)THEN c=c||',"CDFORNECEDOR":"'||coalesce(old.CDFORNECEDOR,'')||'"';
  IF(old.CDSTAUTPAGTO IS NOT NULL)THEN c=c||',"CDSTAUTPAGTO":"'||coalesce(old.CDSTAUTPAGTO,'')||'"';
  IF(old.CDTPPAGAMENTO IS NOT NULL)THEN c=c||',"CDTPPAGAMENTO":"'||coalesce(old.CDTPPAGAMENTO,'')||'"';
  IF(old.CDENTRADA IS NOT NULL)THEN c=c||',"CDENTRADA":"'||coalesce(old.CDENTRADA,'')||'"';
  IF(old.CDCNTCUSTO IS NOT NULL)THEN c=c||',"CDCNTCUSTO":"'||coalesce(old.CDCNTCUSTO,'')||'"';
  IF(old.CDTPCOBRANCA IS NOT NULL)THEN c=c||',"CDTPCOBRANCA":"'||coalesce(old.CDTPCOBRANCA,'')||'"';
  IF(old.CDPLCONTA IS NOT NULL)THEN c=c||',"CDPLCONTA":"'||coalesce(old.CDPLCONTA,'')||'"';
  IF(old.CDUSUARIOBAIXA IS NOT NULL)THEN c=c||',"CDUSUARIOBAIXA":"'||coalesce(old.CDUSUARIOBAIXA,'')||'"';
  IF(old.CDCONTA IS NOT NULL)THEN c=c||',"CDCONTA":"'||coalesce(old.CDCONTA,'')||'"';
  IF(old.CDPARCELAMENTOSAIDA IS NOT NULL)THEN c=c||',"CDPARCELAMENTOSAIDA":"'||coalesce(old.CDPARCELAMENTOSAIDA,'')||'"';
  IF(old.CDUSUARIOAPROVACAOFINANCEIRO IS NOT NULL)THEN c=c||',"CDUSUARIOAPROVACAOFINANCEIRO":"'||coalesce(old.CDUSUARIOAPROVACAOFINANCEIRO,'')||'"';
  IF(old.CDCOMPUTADORAPROVACAOFINANCEIRO IS NOT NULL)THEN c=c||',"CDCOMPUTADORAPROVACAOFINANCEIRO":"'||coalesce(old.CDCOMPUTADORAPROVACAOFINANCEIRO,'')||'"';
  IF(old.CDUSUARIOAUTPAGTO IS NOT NULL)THEN c=c||',"CDUSUARIOAUTPAGTO":"'||coalesce(old.CDUSUARIOAUTPAGTO,'')||'"';
  IF(old.CDCOMPUTADORAUTPAGTO IS NOT NULL)THEN c=c||',"CDCOMPUTADORAUTPAGTO":"'||coalesce(old.CDCOMPUTADORAUTPAGTO,'')||'"';
  IF(old.CDUSUARIOAPROVACAO IS NOT NULL)THEN c=c||',"CDUSUARIOAPROVACAO":"'||coalesce(old.CDUSUARIOAPROVACAO,'')||'"';
  IF(old.CDCOMPUTADORAPROVACAO IS NOT NULL)THEN c=c||',"CDCOMPUTADORAPROVACAO":"'||coalesce(old.CDCOMPUTADORAPROVACAO,'')||'"';
  IF(old.CDUSUARIODESAPROVACAO IS NOT NULL)THEN c=c||',"CDUSUARIODESAPROVACAO":"'||coalesce(old.CDUSUARIODESAPROVACAO,'')||'"';
  IF(old.CDCOMPUTADORDESAPROVACAO IS NOT NULL)THEN c=c||',"CDCOMPUTADORDESAPROVACAO":"'||coalesce(old.CDCOMPUTADORDESAPROVACAO,'')||'"';
  IF(old.CDSAIDA IS NOT NULL)THEN c=c||',"CDSAIDA":"'||coalesce(old.CDSAIDA,'')||'"';
  IF(old.NUSTCOFINS IS NOT NULL)THEN c=c||',"NUSTCOFINS":"'||coalesce(orvane_json_str(old.NUSTCOFINS),'')||'"';
  IF(old.NUSTPIS IS NOT NULL)THEN c=c||',"NUSTPIS":"'||coalesce(orvane_json_str(old.NUSTPIS),'')||'"';
  IF(old.CDNAT_BC_CRED IS NOT NULL)THEN c=c||',"CDNAT_BC_CRED":"'||coalesce(orvane_json_str(old.CDNAT_BC_CRED),'')||'"';
  IF(old.CDIND_ORIG_CRED IS NOT NULL)THEN c=c||',"CDIND_ORIG_CRED":"'||coalesce(orvane_json_str(old.CDIND_ORIG_CRED),'')||'"';
  IF(old.CDPLCONTABIL0500 IS NOT NULL)THEN c=c||',"CDPLCONTABIL0500":"'||coalesce(old.CDPLCONTABIL0500,'')||'"';
  IF(old.CDFUNCIONARIO IS NOT NULL)THEN c=c||',"CDFUNCIONARIO":"'||coalesce(old.CDFUNCIONARIO,'')||'"';
  IF(old.CDTPAG IS NOT NULL)THEN c=c||',"CDTPAG":"'||coalesce(old.CDTPAG,'')||'"';
  IF(old.CDMOVIMENTACAO IS NOT NULL)THEN c=c||',"CDMOVIMENTACAO":"'||coalesce(old.CDMOVIMENTACAO,'')||'"';
  IF(old.NUCNTCUSTO IS NOT NULL)THEN c=c||',"NUCNTCUSTO":"'||coalesce(orvane_json_str(old.NUCNTCUSTO),'')||'"';
  IF(old.NUAUTPAGTO IS NOT NULL)THEN c=c||',"NUAUTPAGTO":"'||coalesce(orvane_json_str(old.NUAUTPAGTO),'')||'"';
  IF(old.DTEMISSAO IS NOT NULL)THEN c=c||',"DTEMISSAO":"'||coalesce(old.DTEMISSAO,'')||'"';
  IF(old.DTVENCIMENTO IS NOT NULL)THEN c=c||',"DTVENCIMENTO":"'||coalesce(old.DTVENCIMENTO,'')||'"';
  IF(old.DTPRORROGACAO IS NOT NULL)THEN c=c||',"DTPRORROGACAO":"'||coalesce(old.DTPRORROGACAO,'')||'"';
  IF(old.VLAUTPAGTO IS NOT NULL)THEN c=c||',"VLAUTPAGTO":"'||coalesce(old.VLAUTPAGTO,'')||'"';
  IF(old.PRMORADIARIA IS NOT NULL)THEN c=c||',"PRMORADIARIA":"'||coalesce(old.PRMORADIARIA,'')||'"';
  IF(old.DSHISTORICO IS NOT NULL)THEN c=c||',"DSHISTORICO":"'||coalesce(orvane_json_str(old.DSHISTORICO),'')||'"';
  IF(old.DTBAIXA IS NOT NULL)THEN c=c||',"DTBAIXA":"'||coalesce(old.DTBAIXA,'')||'"';
  IF(old.VLBAIXA IS NOT NULL)THEN c=c||',"VLBAIXA":"'||coalesce(old.VLBAIXA,'')||'"';
  IF(old.VLPREVISTO IS NOT NULL)THEN c=c||',"VLPREVISTO":"'||coalesce(old.VLPREVISTO,'')||'"';
  IF(old.VLDESCONTO IS NOT NULL)THEN c=c||',"VLDESCONTO":"'||coalesce(old.VLDESCONTO,'')||'"';
  IF(old.PRMULTA IS NOT NULL)THEN c=c||',"PRMULTA":"'||coalesce(old.PRMULTA,'')||'"';
  IF(old.VLMULTA IS NOT NULL)THEN c=c||',"VLMULTA":"'||coalesce(old.VLMULTA,'')||'"';
  IF(old.DSOBSERVACAO IS NOT NULL)THEN c=c||',"DSOBSERVACAO":"'||coalesce(orvane_json_str(old.DSOBSERVACAO),'')||'"';
  IF(old.VLDEVOLUCAO IS NOT NULL)THEN c=c||',"VLDEVOLUCAO":"'||coalesce(old.VLDEVOLUCAO,'')||'"';
  IF(old.VLABATIMENTO IS NOT NULL)THEN c=c||',"VLABATIMENTO":"'||coalesce(old.VLABATIMENTO,'')||'"';
  IF(old.VLSALDO IS NOT NULL)THEN c=c||',"VLSALDO":"'||coalesce(old.VLSALDO,'')||'"';
  IF(old.VLDEDUCAO IS NOT NULL)THEN c=c||',"VLDEDUCAO":"'||coalesce(old.VLDEDUCAO,'')||'"';
  IF(old.VLACRESCIMO IS NOT NULL)THEN c=c||',"VLACRESCIMO":"'||coalesce(old.VLACRESCIMO,'')||'"';
  IF(old.VLJUROS IS NOT NULL)THEN c=c||',"VLJUROS":"'||coalesce(old.VLJUROS,'')||'"';
  IF(old.VLRECEBIDO IS NOT NULL)THEN c=c||',"VLRECEBIDO":"'||coalesce(old.VLRECEBIDO,'')||'"';
  IF(old.BOENVIADO IS NOT NULL)THEN c=c||',"BOENVIADO":"'||coalesce(orvane_json_str(old.BOENVIADO),'')||'"';
  IF(old.BOIMPRESSA IS NOT NULL)THEN c=c||',"BOIMPRESSA":"'||coalesce(orvane_json_str(old.BOIMPRESSA),'')||'"';
  IF(old.NUPLCONTA IS NOT NULL)THEN c=c||',"NUPLCONTA":"'||coalesce(orvane_json_str(old.NUPLCONTA),'')||'"';
  IF(old.DSPARCELA IS NOT NULL)THEN c=c||',"DSPARCELA":"'||coalesce(orvane_json_str(old.DSPARCELA),'')||'"';
  IF(old.DTENTRADA IS NOT NULL)THEN c=c||',"DTENTRADA":"'||coalesce(old.DTENTRADA,'')||'"';
  IF(old.TSAPROVACAO IS NOT NULL)THEN c=c||',"TSAPROVACAO":"'||coalesce(old.TSAPROVACAO,'')||'"';
  IF(old.TSAUTPAGTO IS NOT NULL)THEN c=c||',"TSAUTPAGTO":"'||coalesce(old.TSAUTPAGTO,'')||'"';
  IF(old.TSAPROVACAOFINANCEIRO IS NOT NULL)THEN c=c||',"TSAPROVACAOFINANCEIRO":"'||coalesce(old.TSAPROVACAOFINANCEIRO,'')||'"';
  IF(old.VLCAMBIALPOSITIVO IS NOT NULL)THEN c=c||',"VLCAMBIALPOSITIVO":"'||coalesce(old.VLCAMBIALPOSITIVO,'')||'"';
  IF(old.VLCAMBIALNEGATIVO IS NOT NULL)THEN c=c||',"VLCAMBIALNEGATIVO":"'||coalesce(old.VLCAMBIALNEGATIVO,'')||'"';
  IF(old.VLBASEPIS IS NOT NULL)THEN c=c||',"VLBASEPIS":"'||coalesce(old.VLBASEPIS,'')||'"';
  IF(old.VLBASECOFINS IS NOT NULL)THEN c=c||',"VLBASECOFINS":"'||coalesce(old.VLBASECOFINS,'')||'"';
  IF(old.ALPIS IS NOT NULL)THEN c=c||',"ALPIS":"'||coalesce(old.ALPIS,'')||'"';
  IF(old.ALCOFINS IS NOT NULL)THEN c=c||',"ALCOFINS":"'||coalesce(old.ALCOFINS,'')||'"';
  IF(old.VLPIS IS NOT NULL)THEN c=c||',"VLPIS":"'||coalesce(old.VLPIS,'')||'"';
  IF(old.VLCOFINS IS NOT NULL)THEN c=c||',"VLCOFINS":"'||coalesce(old.VLCOFINS,'')||'"';
  IF(old.DSDOCUMENTO IS NOT NULL)THEN c=c||',"DSDOCUMENTO":"'||coalesce(orvane_json_str(old.DSDOCUMENTO),'')||'"';
  IF(old.VLTARIFA IS NOT NULL)THEN c=c||',"VLTARIFA":"'||coalesce(old.VLTARIFA,'')||'"';
  IF(old.XPAG IS NOT NULL)THEN c=c||',"XPAG":"'||coalesce(orvane_json_str(old.XPAG),'')||'"';
  IF(old.BORATEIO IS NOT NULL)THEN c=c||',"BORATEIO":"'||coalesce(orvane_json_str(old.BORATEIO),'')||'"';
  IF(old.QTHORA IS NOT NULL)THEN c=c||',"QTHORA":"'||coalesce(old.QTHORA,'')||'"';
  IF(old.CDCTE IS NOT NULL)THEN c=c||',"CDCTE":"'||coalesce(old.CDCTE,'')||'"';
  IF(old.VLTAXA IS NOT NULL)THEN c=c||',"VLTAXA":"'||coalesce(old.VLTAXA,'')||'"';
  IF(old.CDUSUARIOI IS NOT NULL)THEN c=c||',"CDUSUARIOI":"'||coalesce(old.CDUSUARIOI,'')||'"';
  IF(old.CDUSUARIOA IS NOT NULL)THEN c=c||',"CDUSUARIOA":"'||coalesce(old.CDUSUARIOA,'')||'"';
  IF(old.CDCOMPUTADORI IS NOT NULL)THEN c=c||',"CDCOMPUTADORI":"'||coalesce(old.CDCOMPUTADORI,'')||'"';
  IF(old.CDCOMPUTADORA IS NOT NULL)THEN c=c||',"CDCOMPUTADORA":"'||coalesce(old.CDCOMPUTADORA,'')||'"';
  IF(old.TSINCLUSAO IS NOT NULL)THEN c=c||',"TSINCLUSAO":"'||coalesce(old.TSINCLUSAO,'')||'"';
  IF(old.TSALTERACAO IS NOT NULL)THEN c=c||',"TSALTERACAO":"'||coalesce(old.TSALTERACAO,'')||'"';
  q='{"autpagto":{'||SUBSTRING(:C FROM 2)||'}}';
  insert into LOGautpagto(cdempresa,cdentrada,CDautpagto,USULOGIN,OPERACAO,SQL_Script,nuversao,tslog)VALUES(old.cdempresa,old.cdentrada,old.CDautpagto,user,'D',:Q,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  IF((old.DSOBSERVACAO is not null) and (trim(old.DSOBSERVACAO)<>'')) THEN
  BEGIN
    V='CDautpagto='||old.CDautpagto;
    q='UPDATE autpagto SET DSOBSERVACAO=:BLOB ';
    IF(V<>'')THEN
      Q=Q||' WHERE '||V;
    insert into logautpagto(cdempresa,cdentrada,CDautpagto,USULOGIN,OPERACAO,SQL_Script,Blob_field,nuversao,tslog)VALUES(old.cdempresa,old.cdentrada,old.CDautpagto,user,'B',:Q,old.DSOBSERVACAO,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  END
END^

CREATE OR ALTER trigger autpagto_au9 for autpagto
active after update position 0
AS
  DECLARE VARIABLE C BLOB SUB_TYPE TEXT;
  DECLARE VARIABLE V BLOB SUB_TYPE TEXT;
  DECLARE VARIABLE Q BLOB SUB_TYPE TEXT;
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM empresa WHERE cdempresa=new.cdempresa AND bologautpagto='S')) THEN EXIT;
  c = '';
 c=c||',"CDAUTPAGTO":"'||coalesce(new.CDAUTPAGTO,'')||'"';
  IF(coalesce(NEW.CDEMPRESA,0)<>coalesce(OLD.CDEMPRESA,0)) THEN c=c||',"CDEMPRESA":"'||coalesce(new.CDEMPRESA,'')||'"';
  IF(coalesce(NEW.CDFORNECEDOR,0)<>coalesce(OLD.CDFORNECEDOR,0)) THEN c=c||',"CDFORNECEDOR":"'||coalesce(new.CDFORNECEDOR,'')||'"';
  IF(coalesce(NEW.CDSTAUTPAGTO,0)<>coalesce(OLD.CDSTAUTPAGTO,0)) THEN c=c||',"CDSTAUTPAGTO":"'||coalesce(new.CDSTAUTPAGTO,'')||'"';
  IF(coalesce(NEW.CDTPPAGAMENTO,0)<>coalesce(OLD.CDTPPAGAMENTO,0)) THEN c=c||',"CDTPPAGAMENTO":"'||coalesce(new.CDTPPAGAMENTO,'')||'"';
  IF(coalesce(NEW.CDENTRADA,0)<>coalesce(OLD.CDENTRADA,0)) THEN c=c||',"CDENTRADA":"'||coalesce(new.CDENTRADA,'')||'"';
  IF(coalesce(NEW.CDCNTCUSTO,0)<>coalesce(OLD.CDCNTCUSTO,0)) THEN c=c||',"CDCNTCUSTO":"'||coalesce(new.CDCNTCUSTO,'')||'"';
  IF(coalesce(NEW.CDTPCOBRANCA,0)<>coalesce(OLD.CDTPCOBRANCA,0)) THEN c=c||',"CDTPCOBRANCA":"'||coalesce(new.CDTPCOBRANCA,'')||'"';
  IF(coalesce(NEW.CDPLCONTA,0)<>coalesce(OLD.CDPLCONTA,0)) THEN c=c||',"CDPLCONTA":"'||coalesce(new.CDPLCONTA,'')||'"';
  IF(coalesce(NEW.CDUSUARIOBAIXA,0)<>coalesce(OLD.CDUSUARIOBAIXA,0)) THEN c=c||',"CDUSUARIOBAIXA":"'||coalesce(new.CDUSUARIOBAIXA,'')||'"';
  IF(coalesce(NEW.CDCONTA,0)<>coalesce(OLD.CDCONTA,0)) THEN c=c||',"CDCONTA":"'||coalesce(new.CDCONTA,'')||'"';
  IF(coalesce(NEW.CDPARCELAMENTOSAIDA,0)<>coalesce(OLD.CDPARCELAMENTOSAIDA,0)) THEN c=c||',"CDPARCELAMENTOSAIDA":"'||coalesce(new.CDPARCELAMENTOSAIDA,'')||'"';
  IF(coalesce(NEW.CDUSUARIOAPROVACAOFINANCEIRO,0)<>coalesce(OLD.CDUSUARIOAPROVACAOFINANCEIRO,0)) THEN c=c||',"CDUSUARIOAPROVACAOFINANCEIRO":"'||coalesce(new.CDUSUARIOAPROVACAOFINANCEIRO,'')||'"';
  IF(coalesce(NEW.CDCOMPUTADORAPROVACAOFINANCEIRO,0)<>coalesce(OLD.CDCOMPUTADORAPROVACAOFINANCEIRO,0)) THEN c=c||',"CDCOMPUTADORAPROVACAOFINANCEIRO":"'||coalesce(new.CDCOMPUTADORAPROVACAOFINANCEIRO,'')||'"';
  IF(coalesce(NEW.CDUSUARIOAUTPAGTO,0)<>coalesce(OLD.CDUSUARIOAUTPAGTO,0)) THEN c=c||',"CDUSUARIOAUTPAGTO":"'||coalesce(new.CDUSUARIOAUTPAGTO,'')||'"';
  IF(coalesce(NEW.CDCOMPUTADORAUTPAGTO,0)<>coalesce(OLD.CDCOMPUTADORAUTPAGTO,0)) THEN c=c||',"CDCOMPUTADORAUTPAGTO":"'||coalesce(new.CDCOMPUTADORAUTPAGTO,'')||'"';
  IF(coalesce(NEW.CDUSUARIOAPROVACAO,0)<>coalesce(OLD.CDUSUARIOAPROVACAO,0)) THEN c=c||',"CDUSUARIOAPROVACAO":"'||coalesce(new.CDUSUARIOAPROVACAO,'')||'"';
  IF(coalesce(NEW.CDCOMPUTADORAPROVACAO,0)<>coalesce(OLD.CDCOMPUTADORAPROVACAO,0)) THEN c=c||',"CDCOMPUTADORAPROVACAO":"'||coalesce(new.CDCOMPUTADORAPROVACAO,'')||'"';
  IF(coalesce(NEW.CDUSUARIODESAPROVACAO,0)<>coalesce(OLD.CDUSUARIODESAPROVACAO,0)) THEN c=c||',"CDUSUARIODESAPROVACAO":"'||coalesce(new.CDUSUARIODESAPROVACAO,'')||'"';
  IF(coalesce(NEW.CDCOMPUTADORDESAPROVACAO,0)<>coalesce(OLD.CDCOMPUTADORDESAPROVACAO,0)) THEN c=c||',"CDCOMPUTADORDESAPROVACAO":"'||coalesce(new.CDCOMPUTADORDESAPROVACAO,'')||'"';
  IF(coalesce(NEW.CDSAIDA,0)<>coalesce(OLD.CDSAIDA,0)) THEN c=c||',"CDSAIDA":"'||coalesce(new.CDSAIDA,'')||'"';
  IF(coalesce(NEW.NUSTCOFINS,'')<>coalesce(OLD.NUSTCOFINS,'')) THEN c=c||',"NUSTCOFINS":"'||coalesce(orvane_json_str(new.NUSTCOFINS),'')||'"';
  IF(coalesce(NEW.NUSTPIS,'')<>coalesce(OLD.NUSTPIS,'')) THEN c=c||',"NUSTPIS":"'||coalesce(orvane_json_str(new.NUSTPIS),'')||'"';
  IF(coalesce(NEW.CDNAT_BC_CRED,'')<>coalesce(OLD.CDNAT_BC_CRED,'')) THEN c=c||',"CDNAT_BC_CRED":"'||coalesce(orvane_json_str(new.CDNAT_BC_CRED),'')||'"';
  IF(coalesce(NEW.CDIND_ORIG_CRED,'')<>coalesce(OLD.CDIND_ORIG_CRED,'')) THEN c=c||',"CDIND_ORIG_CRED":"'||coalesce(orvane_json_str(new.CDIND_ORIG_CRED),'')||'"';
  IF(coalesce(NEW.CDPLCONTABIL0500,0)<>coalesce(OLD.CDPLCONTABIL0500,0)) THEN c=c||',"CDPLCONTABIL0500":"'||coalesce(new.CDPLCONTABIL0500,'')||'"';
  IF(coalesce(NEW.CDFUNCIONARIO,0)<>coalesce(OLD.CDFUNCIONARIO,0)) THEN c=c||',"CDFUNCIONARIO":"'||coalesce(new.CDFUNCIONARIO,'')||'"';
  IF(coalesce(NEW.CDTPAG,0)<>coalesce(OLD.CDTPAG,0)) THEN c=c||',"CDTPAG":"'||coalesce(new.CDTPAG,'')||'"';
  IF(coalesce(NEW.CDMOVIMENTACAO,0)<>coalesce(OLD.CDMOVIMENTACAO,0)) THEN c=c||',"CDMOVIMENTACAO":"'||coalesce(new.CDMOVIMENTACAO,'')||'"';
  IF(coalesce(NEW.NUCNTCUSTO,'')<>coalesce(OLD.NUCNTCUSTO,'')) THEN c=c||',"NUCNTCUSTO":"'||coalesce(orvane_json_str(new.NUCNTCUSTO),'')||'"';
  IF(coalesce(NEW.NUAUTPAGTO,'')<>coalesce(OLD.NUAUTPAGTO,'')) THEN c=c||',"NUAUTPAGTO":"'||coalesce(orvane_json_str(new.NUAUTPAGTO),'')||'"';
  IF(coalesce(NEW.DTEMISSAO,'')<>coalesce(OLD.DTEMISSAO,'')) THEN c=c||',"DTEMISSAO":"'||coalesce(new.DTEMISSAO,'')||'"';
  IF(coalesce(NEW.DTVENCIMENTO,'')<>coalesce(OLD.DTVENCIMENTO,'')) THEN c=c||',"DTVENCIMENTO":"'||coalesce(new.DTVENCIMENTO,'')||'"';
  IF(coalesce(NEW.DTPRORROGACAO,'')<>coalesce(OLD.DTPRORROGACAO,'')) THEN c=c||',"DTPRORROGACAO":"'||coalesce(new.DTPRORROGACAO,'')||'"';
  IF(coalesce(NEW.VLAUTPAGTO,0)<>coalesce(OLD.VLAUTPAGTO,0)) THEN c=c||',"VLAUTPAGTO":"'||coalesce(new.VLAUTPAGTO,'')||'"';
  IF(coalesce(NEW.PRMORADIARIA,0)<>coalesce(OLD.PRMORADIARIA,0)) THEN c=c||',"PRMORADIARIA":"'||coalesce(new.PRMORADIARIA,'')||'"';
  IF(coalesce(NEW.DSHISTORICO,'')<>coalesce(OLD.DSHISTORICO,'')) THEN c=c||',"DSHISTORICO":"'||coalesce(orvane_json_str(new.DSHISTORICO),'')||'"';
  IF(coalesce(NEW.DTBAIXA,'')<>coalesce(OLD.DTBAIXA,'')) THEN c=c||',"DTBAIXA":"'||coalesce(new.DTBAIXA,'')||'"';
  IF(coalesce(NEW.VLBAIXA,0)<>coalesce(OLD.VLBAIXA,0)) THEN c=c||',"VLBAIXA":"'||coalesce(new.VLBAIXA,'')||'"';
  IF(coalesce(NEW.VLPREVISTO,0)<>coalesce(OLD.VLPREVISTO,0)) THEN c=c||',"VLPREVISTO":"'||coalesce(new.VLPREVISTO,'')||'"';
  IF(coalesce(NEW.VLDESCONTO,0)<>coalesce(OLD.VLDESCONTO,0)) THEN c=c||',"VLDESCONTO":"'||coalesce(new.VLDESCONTO,'')||'"';
  IF(coalesce(NEW.PRMULTA,0)<>coalesce(OLD.PRMULTA,0)) THEN c=c||',"PRMULTA":"'||coalesce(new.PRMULTA,'')||'"';
  IF(coalesce(NEW.VLMULTA,0)<>coalesce(OLD.VLMULTA,0)) THEN c=c||',"VLMULTA":"'||coalesce(new.VLMULTA,'')||'"';
  IF(coalesce(NEW.DSOBSERVACAO,'')<>coalesce(OLD.DSOBSERVACAO,'')) THEN c=c||',"DSOBSERVACAO":"'||coalesce(orvane_json_str(new.DSOBSERVACAO),'')||'"';
  IF(coalesce(NEW.VLDEVOLUCAO,0)<>coalesce(OLD.VLDEVOLUCAO,0)) THEN c=c||',"VLDEVOLUCAO":"'||coalesce(new.VLDEVOLUCAO,'')||'"';
  IF(coalesce(NEW.VLABATIMENTO,0)<>coalesce(OLD.VLABATIMENTO,0)) THEN c=c||',"VLABATIMENTO":"'||coalesce(new.VLABATIMENTO,'')||'"';
  IF(coalesce(NEW.VLSALDO,0)<>coalesce(OLD.VLSALDO,0)) THEN c=c||',"VLSALDO":"'||coalesce(new.VLSALDO,'')||'"';
  IF(coalesce(NEW.VLDEDUCAO,0)<>coalesce(OLD.VLDEDUCAO,0)) THEN c=c||',"VLDEDUCAO":"'||coalesce(new.VLDEDUCAO,'')||'"';
  IF(coalesce(NEW.VLACRESCIMO,0)<>coalesce(OLD.VLACRESCIMO,0)) THEN c=c||',"VLACRESCIMO":"'||coalesce(new.VLACRESCIMO,'')||'"';
  IF(coalesce(NEW.VLJUROS,0)<>coalesce(OLD.VLJUROS,0)) THEN c=c||',"VLJUROS":"'||coalesce(new.VLJUROS,'')||'"';
  IF(coalesce(NEW.VLRECEBIDO,0)<>coalesce(OLD.VLRECEBIDO,0)) THEN c=c||',"VLRECEBIDO":"'||coalesce(new.VLRECEBIDO,'')||'"';
  IF(coalesce(NEW.BOENVIADO,'')<>coalesce(OLD.BOENVIADO,'')) THEN c=c||',"BOENVIADO":"'||coalesce(orvane_json_str(new.BOENVIADO),'')||'"';
  IF(coalesce(NEW.BOIMPRESSA,'')<>coalesce(OLD.BOIMPRESSA,'')) THEN c=c||',"BOIMPRESSA":"'||coalesce(orvane_json_str(new.BOIMPRESSA),'')||'"';
  IF(coalesce(NEW.NUPLCONTA,'')<>coalesce(OLD.NUPLCONTA,'')) THEN c=c||',"NUPLCONTA":"'||coalesce(orvane_json_str(new.NUPLCONTA),'')||'"';
  IF(coalesce(NEW.DSPARCELA,'')<>coalesce(OLD.DSPARCELA,'')) THEN c=c||',"DSPARCELA":"'||coalesce(orvane_json_str(new.DSPARCELA),'')||'"';
  IF(coalesce(NEW.DTENTRADA,'')<>coalesce(OLD.DTENTRADA,'')) THEN c=c||',"DTENTRADA":"'||coalesce(new.DTENTRADA,'')||'"';
  IF(coalesce(NEW.TSAPROVACAO,'')<>coalesce(OLD.TSAPROVACAO,'')) THEN c=c||',"TSAPROVACAO":"'||coalesce(new.TSAPROVACAO,'')||'"';
  IF(coalesce(NEW.TSAUTPAGTO,'')<>coalesce(OLD.TSAUTPAGTO,'')) THEN c=c||',"TSAUTPAGTO":"'||coalesce(new.TSAUTPAGTO,'')||'"';
  IF(coalesce(NEW.TSAPROVACAOFINANCEIRO,'')<>coalesce(OLD.TSAPROVACAOFINANCEIRO,'')) THEN c=c||',"TSAPROVACAOFINANCEIRO":"'||coalesce(new.TSAPROVACAOFINANCEIRO,'')||'"';
  IF(coalesce(NEW.VLCAMBIALPOSITIVO,0)<>coalesce(OLD.VLCAMBIALPOSITIVO,0)) THEN c=c||',"VLCAMBIALPOSITIVO":"'||coalesce(new.VLCAMBIALPOSITIVO,'')||'"';
  IF(coalesce(NEW.VLCAMBIALNEGATIVO,0)<>coalesce(OLD.VLCAMBIALNEGATIVO,0)) THEN c=c||',"VLCAMBIALNEGATIVO":"'||coalesce(new.VLCAMBIALNEGATIVO,'')||'"';
  IF(coalesce(NEW.VLBASEPIS,0)<>coalesce(OLD.VLBASEPIS,0)) THEN c=c||',"VLBASEPIS":"'||coalesce(new.VLBASEPIS,'')||'"';
  IF(coalesce(NEW.VLBASECOFINS,0)<>coalesce(OLD.VLBASECOFINS,0)) THEN c=c||',"VLBASECOFINS":"'||coalesce(new.VLBASECOFINS,'')||'"';
  IF(coalesce(NEW.ALPIS,0)<>coalesce(OLD.ALPIS,0)) THEN c=c||',"ALPIS":"'||coalesce(new.ALPIS,'')||'"';
  IF(coalesce(NEW.ALCOFINS,0)<>coalesce(OLD.ALCOFINS,0)) THEN c=c||',"ALCOFINS":"'||coalesce(new.ALCOFINS,'')||'"';
  IF(coalesce(NEW.VLPIS,0)<>coalesce(OLD.VLPIS,0)) THEN c=c||',"VLPIS":"'||coalesce(new.VLPIS,'')||'"';
  IF(coalesce(NEW.VLCOFINS,0)<>coalesce(OLD.VLCOFINS,0)) THEN c=c||',"VLCOFINS":"'||coalesce(new.VLCOFINS,'')||'"';
  IF(coalesce(NEW.DSDOCUMENTO,'')<>coalesce(OLD.DSDOCUMENTO,'')) THEN c=c||',"DSDOCUMENTO":"'||coalesce(orvane_json_str(new.DSDOCUMENTO),'')||'"';
  IF(coalesce(NEW.VLTARIFA,0)<>coalesce(OLD.VLTARIFA,0)) THEN c=c||',"VLTARIFA":"'||coalesce(new.VLTARIFA,'')||'"';
  IF(coalesce(NEW.XPAG,'')<>coalesce(OLD.XPAG,'')) THEN c=c||',"XPAG":"'||coalesce(orvane_json_str(new.XPAG),'')||'"';
  IF(coalesce(NEW.BORATEIO,'')<>coalesce(OLD.BORATEIO,'')) THEN c=c||',"BORATEIO":"'||coalesce(orvane_json_str(new.BORATEIO),'')||'"';
  IF(coalesce(NEW.QTHORA,0)<>coalesce(OLD.QTHORA,0)) THEN c=c||',"QTHORA":"'||coalesce(new.QTHORA,'')||'"';
  IF(coalesce(NEW.CDCTE,0)<>coalesce(OLD.CDCTE,0)) THEN c=c||',"CDCTE":"'||coalesce(new.CDCTE,'')||'"';
  IF(coalesce(NEW.VLTAXA,0)<>coalesce(OLD.VLTAXA,0)) THEN c=c||',"VLTAXA":"'||coalesce(new.VLTAXA,'')||'"';
  IF(coalesce(NEW.CDUSUARIOI,0)<>coalesce(OLD.CDUSUARIOI,0)) THEN c=c||',"CDUSUARIOI":"'||coalesce(new.CDUSUARIOI,'')||'"';
  IF(coalesce(NEW.CDUSUARIOA,0)<>coalesce(OLD.CDUSUARIOA,0)) THEN c=c||',"CDUSUARIOA":"'||coalesce(new.CDUSUARIOA,'')||'"';
  IF(coalesce(NEW.CDCOMPUTADORI,0)<>coalesce(OLD.CDCOMPUTADORI,0)) THEN c=c||',"CDCOMPUTADORI":"'||coalesce(new.CDCOMPUTADORI,'')||'"';
  IF(coalesce(NEW.CDCOMPUTADORA,0)<>coalesce(OLD.CDCOMPUTADORA,0)) THEN c=c||',"CDCOMPUTADORA":"'||coalesce(new.CDCOMPUTADORA,'')||'"';
  IF(coalesce(NEW.TSINCLUSAO,'')<>coalesce(OLD.TSINCLUSAO,'')) THEN c=c||',"TSINCLUSAO":"'||coalesce(new.TSINCLUSAO,'')||'"';
  IF(coalesce(NEW.TSALTERACAO,'')<>coalesce(OLD.TSALTERACAO,'')) THEN c=c||',"TSALTERACAO":"'||coalesce(new.TSALTERACAO,'')||'"';
  V='CDEMPRESA='||NEW.CDEMPRESA||' and CDautpagto='||NEW.CDautpagto;
  q='{"autpagto":{'||SUBSTRING(:C FROM 2)||'}}';
  insert into LOGautpagto(cdempresa,cdentrada,CDautpagto,USULOGIN,OPERACAO,SQL_Script,nuversao,tslog)VALUES(old.cdempresa,old.cdentrada,OLD.CDautpagto,user,'U',:Q,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  IF (coalesce(NEW.DSOBSERVACAO,'')<>coalesce(OLD.DSOBSERVACAO,'')) THEN
  BEGIN
    q='UPDATE autpagto SET DSOBSERVACAO=:BLOB ';
    IF(V<>'')THEN
      Q=Q||' WHERE '||V;
    IF(Q<>'')THEN
      insert into LOGautpagto(cdempresa,cdentrada,CDautpagto,USULOGIN,OPERACAO,SQL_Script,Blob_field,nuversao,tslog)VALUES(old.cdempresa,old.cdentrada,OLD.CDautpagto,user,'B',:Q,new.DSOBSERVACAO,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  END
END^

CREATE OR ALTER trigger cobranca_aI9 for cobranca
active after insert position 9
AS
  DECLARE VARIABLE C BLOB SUB_TYPE TEXT;
  DECLARE VARIABLE V BLOB SUB_TYPE TEXT;
  DECLARE VARIABLE Q BLOB SUB_TYPE TEXT;
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM empresa WHERE cdempresa=new.cdempresa AND bologcobranca='S')) THEN EXIT;
  c='';
  IF(new.CDEMPRESA IS NOT NULL)THEN c=c||',"CDEMPRESA":"'||coalesce(new.CDEMPRESA,'')||'"';
  IF(new.CDCOBRANCA IS NOT NULL)THEN c=c||',"CDCOBRANCA":"'||coalesce(new.CDCOBRANCA,'')||'"';
  IF(new.CDSETBOLETO IS NOT NULL)THEN c=c||',"CDSETBOLETO":"'||coalesce(new.CDSETBOLETO,'')||'"';
  IF(new.CDTPREMESSA IS NOT NULL)THEN c=c||',"CDTPREMESSA":"'||coalesce(new.CDTPREMESSA,'')||'"';
  IF(new.NUREMESSA IS NOT NULL)THEN c=c||',"NUREMESSA":"'||coalesce(new.NUREMESSA,'')||'"';
  IF(new.DTEMISSAO IS NOT NULL)THEN c=c||',"DTEMISSAO":"'||coalesce(new.DTEMISSAO,'')||'"';
  IF(new.CDUSUARIOI IS NOT NULL)THEN c=c||',"CDUSUARIOI":"'||coalesce(new.CDUSUARIOI,'')||'"';
  IF(new.CDUSUARIOA IS NOT NULL)THEN c=c||',"CDUSUARIOA":"'||coalesce(new.CDUSUARIOA,'')||'"';
  IF(new.CDCOMPUTADORI IS NOT NULL)THEN c=c||',"CDCOMPUTADORI":"'||coalesce(new.CDCOMPUTADORI,'')||'"';
  IF(new.CDCOMPUTADORA IS NOT NULL)THEN c=c||',"CDCOMPUTADORA":"'||coalesce(new.CDCOMPUTADORA,'')||'"';
  IF(new.TSINCLUSAO IS NOT NULL)THEN c=c||',"TSINCLUSAO":"'||coalesce(new.TSINCLUSAO,'')||'"';
  IF(new.TSALTERACAO IS NOT NULL)THEN c=c||',"TSALTERACAO":"'||coalesce(new.TSALTERACAO,'')||'"';
  q='{"cobranca":{'||SUBSTRING(:C FROM 2)||'}}';
  insert into LOGcobranca(cdempresa,CDcobranca,USULOGIN,OPERACAO,SQL_Script,nuversao,tslog)VALUES(new.cdempresa,new.CDcobranca,user,'I',:Q,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
END^

CREATE OR ALTER trigger cobranca_aD9 for cobranca
active after delete position 9
AS
  DECLARE VARIABLE C BLOB SUB_TYPE TEXT;
  DECLARE VARIABLE V BLOB SUB_TYPE TEXT;
  DECLARE VARIABLE Q BLOB SUB_TYPE TEXT;
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM empresa WHERE cdempresa=old.cdempresa AND bologcobranca='S')) THEN EXIT;
  c='';
  IF(old.CDEMPRESA IS NOT NULL)THEN c=c||',"CDEMPRESA":"'||coalesce(old.CDEMPRESA,'')||'"';
  IF(old.CDCOBRANCA IS NOT NULL)THEN c=c||',"CDCOBRANCA":"'||coalesce(old.CDCOBRANCA,'')||'"';
  IF(old.CDSETBOLETO IS NOT NULL)THEN c=c||',"CDSETBOLETO":"'||coalesce(old.CDSETBOLETO,'')||'"';
  IF(old.CDTPREMESSA IS NOT NULL)THEN c=c||',"CDTPREMESSA":"'||coalesce(old.CDTPREMESSA,'')||'"';
  IF(old.NUREMESSA IS NOT NULL)THEN c=c||',"NUREMESSA":"'||coalesce(old.NUREMESSA,'')||'"';
  IF(old.DTEMISSAO IS NOT NULL)THEN c=c||',"DTEMISSAO":"'||coalesce(old.DTEMISSAO,'')||'"';
  IF(old.CDUSUARIOI IS NOT NULL)THEN c=c||',"CDUSUARIOI":"'||coalesce(old.CDUSUARIOI,'')||'"';
  IF(old.CDUSUARIOA IS NOT NULL)THEN c=c||',"CDUSUARIOA":"'||coalesce(old.CDUSUARIOA,'')||'"';
  IF(old.CDCOMPUTADORI IS NOT NULL)THEN c=c||',"CDCOMPUTADORI":"'||coalesce(old.CDCOMPUTADORI,'')||'"';
  IF(old.CDCOMPUTADORA IS NOT NULL)THEN c=c||',"CDCOMPUTADORA":"'||coalesce(old.CDCOMPUTADORA,'')||'"';
  IF(old.TSINCLUSAO IS NOT NULL)THEN c=c||',"TSINCLUSAO":"'||coalesce(old.TSINCLUSAO,'')||'"';
  IF(old.TSALTERACAO IS NOT NULL)THEN c=c||',"TSALTERACAO":"'||coalesce(old.TSALTERACAO,'')||'"';
  q='{"cobranca":{'||SUBSTRING(:C FROM 2)||'}}';
  insert into LOGcobranca(cdempresa,CDcobranca,USULOGIN,OPERACAO,SQL_Script,nuversao,tslog)VALUES(old.cdempresa,old.CDcobranca,user,'D',:Q,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
END^

CREATE OR ALTER trigger cobranca_au9 for cobranca
active after update position 0
AS
  DECLARE VARIABLE C BLOB SUB_TYPE TEXT;
  DECLARE VARIABLE V BLOB SUB_TYPE TEXT;
  DECLARE VARIABLE Q BLOB SUB_TYPE TEXT;
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM empresa WHERE cdempresa=new.cdempresa AND bologcobranca='S')) THEN EXIT;
  c = '';
 c=c||',"CDEMPRESA":"'||coalesce(new.CDEMPRESA,'')||'"';
 c=c||',"CDCOBRANCA":"'||coalesce(new.CDCOBRANCA,'')||'"';
  IF(coalesce(NEW.CDSETBOLETO,0)<>coalesce(OLD.CDSETBOLETO,0)) THEN c=c||',"CDSETBOLETO":"'||coalesce(new.CDSETBOLETO,'')||'"';
  IF(coalesce(NEW.CDTPREMESSA,0)<>coalesce(OLD.CDTPREMESSA,0)) THEN c=c||',"CDTPREMESSA":"'||coalesce(new.CDTPREMESSA,'')||'"';
  IF(coalesce(NEW.NUREMESSA,0)<>coalesce(OLD.NUREMESSA,0)) THEN c=c||',"NUREMESSA":"'||coalesce(new.NUREMESSA,'')||'"';
  IF(coalesce(NEW.DTEMISSAO,'')<>coalesce(OLD.DTEMISSAO,'')) THEN c=c||',"DTEMISSAO":"'||coalesce(new.DTEMISSAO,'')||'"';
  IF(coalesce(NEW.CDUSUARIOI,0)<>coalesce(OLD.CDUSUARIOI,0)) THEN c=c||',"CDUSUARIOI":"'||coalesce(new.CDUSUARIOI,'')||'"';
  IF(coalesce(NEW.CDUSUARIOA,0)<>coalesce(OLD.CDUSUARIOA,0)) THEN c=c||',"CDUSUARIOA":"'||coalesce(new.CDUSUARIOA,'')||'"';
  IF(coalesce(NEW.CDCOMPUTADORI,0)<>coalesce(OLD.CDCOMPUTADORI,0)) THEN c=c||',"CDCOMPUTADORI":"'||coalesce(new.CDCOMPUTADORI,'')||'"';
  IF(coalesce(NEW.CDCOMPUTADORA,0)<>coalesce(OLD.CDCOMPUTADORA,0)) THEN c=c||',"CDCOMPUTADORA":"'||coalesce(new.CDCOMPUTADORA,'')||'"';
  IF(coalesce(NEW.TSINCLUSAO,'')<>coalesce(OLD.TSINCLUSAO,'')) THEN c=c||',"TSINCLUSAO":"'||coalesce(new.TSINCLUSAO,'')||'"';
  IF(coalesce(NEW.TSALTERACAO,'')<>coalesce(OLD.TSALTERACAO,'')) THEN c=c||',"TSALTERACAO":"'||coalesce(new.TSALTERACAO,'')||'"';
  V='CDEMPRESA='||NEW.CDEMPRESA||' and CDcobranca='||NEW.CDcobranca;
  q='{"cobranca":{'||SUBSTRING(:C FROM 2)||'}}';
  insert into LOGcobranca(cdempresa,CDcobranca,USULOGIN,OPERACAO,SQL_Script,nuversao,tslog)VALUES(old.cdempresa,OLD.CDcobranca,user,'U',:Q,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
END^

CREATE OR ALTER trigger itcobranca_aI9 for itcobranca
active after insert position 9
AS
  DECLARE VARIABLE C BLOB SUB_TYPE TEXT;
  DECLARE VARIABLE V BLOB SUB_TYPE TEXT;
  DECLARE VARIABLE Q BLOB SUB_TYPE TEXT;
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM empresa WHERE cdempresa=new.cdempresa AND bologcobranca='S')) THEN EXIT;
  c='';
  IF(new.CDEMPRESA IS NOT NULL)THEN c=c||',"CDEMPRESA":"'||coalesce(new.CDEMPRESA,'')||'"';
  IF(new.CDITCOBRANCA IS NOT NULL)THEN c=c||',"CDITCOBRANCA":"'||coalesce(new.CDITCOBRANCA,'')||'"';
  IF(new.CDCOBRANCA IS NOT NULL)THEN c=c||',"CDCOBRANCA":"'||coalesce(new.CDCOBRANCA,'')||'"';
  IF(new.CDDUPLICATA IS NOT NULL)THEN c=c||',"CDDUPLICATA":"'||coalesce(new.CDDUPLICATA,'')||'"';
  IF(new.NUDUPLICATA IS NOT NULL)THEN c=c||',"NUDUPLICATA":"'||coalesce(orvane_json_str(new.NUDUPLICATA),'')||'"';
  IF(new.BOCANCELAMENTO IS NOT NULL)THEN c=c||',"BOCANCELAMENTO":"'||coalesce(orvane_json_str(new.BOCANCELAMENTO),'')||'"';
  IF(new.CDUSUARIOI IS NOT NULL)THEN c=c||',"CDUSUARIOI":"'||coalesce(new.CDUSUARIOI,'')||'"';
  IF(new.CDUSUARIOA IS NOT NULL)THEN c=c||',"CDUSUARIOA":"'||coalesce(new.CDUSUARIOA,'')||'"';
  IF(new.CDCOMPUTADORI IS NOT NULL)THEN c=c||',"CDCOMPUTADORI":"'||coalesce(new.CDCOMPUTADORI,'')||'"';
  IF(new.CDCOMPUTADORA IS NOT NULL)THEN c=c||',"CDCOMPUTADORA":"'||coalesce(new.CDCOMPUTADORA,'')||'"';
  IF(new.TSINCLUSAO IS NOT NULL)THEN c=c||',"TSINCLUSAO":"'||coalesce(new.TSINCLUSAO,'')||'"';
  IF(new.TSALTERACAO IS NOT NULL)THEN c=c||',"TSALTERACAO":"'||coalesce(new.TSALTERACAO,'')||'"';
  q='{"itcobranca":{'||SUBSTRING(:C FROM 2)||'}}';
  insert into LOGitcobranca(cdempresa,cdcobranca,CDitcobranca,USULOGIN,OPERACAO,SQL_Script,nuversao,tslog)VALUES(new.cdempresa,new.cdcobranca,new.CDitcobranca,user,'I',:Q,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
END^

CREATE OR ALTER trigger itcobranca_aD9 for itcobranca
active after delete position 9
AS
  DECLARE VARIABLE C BLOB SUB_TYPE TEXT;
  DECLARE VARIABLE V BLOB SUB_TYPE TEXT;
  DECLARE VARIABLE Q BLOB SUB_TYPE TEXT;
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM empresa WHERE cdempresa=old.cdempresa AND bologcobranca='S')) THEN EXIT;
  c='';
  IF(old.CDEMPRESA IS NOT NULL)THEN c=c||',"CDEMPRESA":"'||coalesce(old.CDEMPRESA,'')||'"';
  IF(old.CDITCOBRANCA IS NOT NULL)THEN c=c||',"CDITCOBRANCA":"'||coalesce(old.CDITCOBRANCA,'')||'"';
  IF(old.CDCOBRANCA IS NOT NULL)THEN c=c||',"CDCOBRANCA":"'||coalesce(old.CDCOBRANCA,'')||'"';
  IF(old.CDDUPLICATA IS NOT NULL)THEN c=c||',"CDDUPLICATA":"'||coalesce(old.CDDUPLICATA,'')||'"';
  IF(old.NUDUPLICATA IS NOT NULL)THEN c=c||',"NUDUPLICATA":"'||coalesce(orvane_json_str(old.NUDUPLICATA),'')||'"';
  IF(old.BOCANCELAMENTO IS NOT NULL)THEN c=c||',"BOCANCELAMENTO":"'||coalesce(orvane_json_str(old.BOCANCELAMENTO),'')||'"';
  IF(old.CDUSUARIOI IS NOT NULL)THEN c=c||',"CDUSUARIOI":"'||coalesce(old.CDUSUARIOI,'')||'"';
  IF(old.CDUSUARIOA IS NOT NULL)THEN c=c||',"CDUSUARIOA":"'||coalesce(old.CDUSUARIOA,'')||'"';
  IF(old.CDCOMPUTADORI IS NOT NULL)THEN c=c||',"CDCOMPUTADORI":"'||coalesce(old.CDCOMPUTADORI,'')||'"';
  IF(old.CDCOMPUTADORA IS NOT NULL)THEN c=c||',"CDCOMPUTADORA":"'||coalesce(old.CDCOMPUTADORA,'')||'"';
  IF(old.TSINCLUSAO IS NOT NULL)THEN c=c||',"TSINCLUSAO":"'||coalesce(old.TSINCLUSAO,'')||'"';
  IF(old.TSALTERACAO IS NOT NULL)THEN c=c||',"TSALTERACAO":"'||coalesce(old.TSALTERACAO,'')||'"';
  q='{"itcobranca":{'||SUBSTRING(:C FROM 2)||'}}';
  insert into LOGitcobranca(cdempresa,cdcobranca,CDitcobranca,USULOGIN,OPERACAO,SQL_Script,nuversao,tslog)VALUES(old.cdempresa,old.cdcobranca,old.CDitcobranca,user,'D',:Q,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
END^

CREATE OR ALTER trigger itcobranca_au9 for itcobranca
active after update position 0
AS
  DECLARE VARIABLE C BLOB SUB_TYPE TEXT;
  DECLARE VARIABLE V BLOB SUB_TYPE TEXT;
  DECLARE VARIABLE Q BLOB SUB_TYPE TEXT;
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM empresa WHERE cdempresa=new.cdempresa AND bologcobranca='S')) THEN EXIT;
  c = '';
 c=c||',"CDEMPRESA":"'||coalesce(new.CDEMPRESA,'')||'"';
 c=c||',"CDITCOBRANCA":"'||coalesce(new.CDITCOBRANCA,'')||'"';
  IF(coalesce(NEW.CDCOBRANCA,0)<>coalesce(OLD.CDCOBRANCA,0)) THEN c=c||',"CDCOBRANCA":"'||coalesce(new.CDCOBRANCA,'')||'"';
  IF(coalesce(NEW.CDDUPLICATA,0)<>coalesce(OLD.CDDUPLICATA,0)) THEN c=c||',"CDDUPLICATA":"'||coalesce(new.CDDUPLICATA,'')||'"';
  IF(coalesce(NEW.NUDUPLICATA,'')<>coalesce(OLD.NUDUPLICATA,'')) THEN c=c||',"NUDUPLICATA":"'||coalesce(orvane_json_str(new.NUDUPLICATA),'')||'"';
  IF(coalesce(NEW.BOCANCELAMENTO,'')<>coalesce(OLD.BOCANCELAMENTO,'')) THEN c=c||',"BOCANCELAMENTO":"'||coalesce(orvane_json_str(new.BOCANCELAMENTO),'')||'"';
  IF(coalesce(NEW.CDUSUARIOI,0)<>coalesce(OLD.CDUSUARIOI,0)) THEN c=c||',"CDUSUARIOI":"'||coalesce(new.CDUSUARIOI,'')||'"';
  IF(coalesce(NEW.CDUSUARIOA,0)<>coalesce(OLD.CDUSUARIOA,0)) THEN c=c||',"CDUSUARIOA":"'||coalesce(new.CDUSUARIOA,'')||'"';
  IF(coalesce(NEW.CDCOMPUTADORI,0)<>coalesce(OLD.CDCOMPUTADORI,0)) THEN c=c||',"CDCOMPUTADORI":"'||coalesce(new.CDCOMPUTADORI,'')||'"';
  IF(coalesce(NEW.CDCOMPUTADORA,0)<>coalesce(OLD.CDCOMPUTADORA,0)) THEN c=c||',"CDCOMPUTADORA":"'||coalesce(new.CDCOMPUTADORA,'')||'"';
  IF(coalesce(NEW.TSINCLUSAO,'')<>coalesce(OLD.TSINCLUSAO,'')) THEN c=c||',"TSINCLUSAO":"'||coalesce(new.TSINCLUSAO,'')||'"';
  IF(coalesce(NEW.TSALTERACAO,'')<>coalesce(OLD.TSALTERACAO,'')) THEN c=c||',"TSALTERACAO":"'||coalesce(new.TSALTERACAO,'')||'"';
  V='CDEMPRESA='||NEW.CDEMPRESA||' and CDitcobranca='||NEW.CDitcobranca;
  q='{"itcobranca":{'||SUBSTRING(:C FROM 2)||'}}';
  insert into LOGitcobranca(cdempresa,cdcobranca,CDitcobranca,USULOGIN,OPERACAO,SQL_Script,nuversao,tslog)VALUES(old.cdempresa,old.cdcobranca,OLD.CDitcobranca,user,'U',:Q,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
END^

CREATE OR ALTER trigger setboleto_aI9 for setboleto
active after insert position 9
AS
  DECLARE VARIABLE C BLOB SUB_TYPE TEXT;
  DECLARE VARIABLE V BLOB SUB_TYPE TEXT;
  DECLARE VARIABLE Q BLOB SUB_TYPE TEXT;
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM empresa WHERE cdempresa=new.cdempresa AND bologsetboleto='S')) THEN EXIT;
  c='';
  IF(new.CDEMPRESA IS NOT NULL)THEN c=c||',"CDEMPRESA":"'||coalesce(new.CDEMPRESA,'')||'"';
  IF(new.CDSETBOLETO IS NOT NULL)THEN c=c||',"CDSETBOLETO":"'||coalesce(new.CDSETBOLETO,'')||'"';
  IF(new.CDCONTA IS NOT NULL)THEN c=c||',"CDCONTA":"'||coalesce(new.CDCONTA,'')||'"';
  IF(new.CDSETBOLETORESPEMISSAO IS NOT NULL)THEN c=c||',"CDSETBOLETORESPEMISSAO":"'||coalesce(new.CDSETBOLETORESPEMISSAO,'')||'"';
  IF(new.CDSETBOLETOCARACTITULO IS NOT NULL)THEN c=c||',"CDSETBOLETOCARACTITULO":"'||coalesce(new.CDSETBOLETOCARACTITULO,'')||'"';
  IF(new.CDTPCARTEIRABOLETO IS NOT NULL)THEN c=c||',"CDTPCARTEIRABOLETO":"'||coalesce(new.CDTPCARTEIRABOLETO,'')||'"';
  IF(new.CDTIPOCHAVEPIX IS NOT NULL)THEN c=c||',"CDTIPOCHAVEPIX":"'||coalesce(new.CDTIPOCHAVEPIX,'')||'"';
  IF(new.CDTIPOAMBIENTEWSBOLETO IS NOT NULL)THEN c=c||',"CDTIPOAMBIENTEWSBOLETO":"'||coalesce(new.CDTIPOAMBIENTEWSBOLETO,'')||'"';
  IF(new.CDSSLHTTPLIBBOLETO IS NOT NULL)THEN c=c||',"CDSSLHTTPLIBBOLETO":"'||coalesce(new.CDSSLHTTPLIBBOLETO,'')||'"';
  IF(new.NMSETBOLETO IS NOT NULL)THEN c=c||',"NMSETBOLETO":"'||coalesce(orvane_json_str(new.NMSETBOLETO),'')||'"';
  IF(new.NUBOLETA IS NOT NULL)THEN c=c||',"NUBOLETA":"'||coalesce(new.NUBOLETA,'')||'"';
  IF(new.NUCARTEIRA IS NOT NULL)THEN c=c||',"NUCARTEIRA":"'||coalesce(orvane_json_str(new.NUCARTEIRA),'')||'"';
  IF(new.NUCONVENIO IS NOT NULL)THEN c=c||',"NUCONVENIO":"'||coalesce(orvane_json_str(new.NUCONVENIO),'')||'"';
  IF(new.NUREMESSA IS NOT NULL)THEN c=c||',"NUREMESSA":"'||coalesce(new.NUREMESSA,'')||'"';
  IF(new.TPARQUIVOCOBRANCA IS NOT NULL)THEN c=c||',"TPARQUIVOCOBRANCA":"'||coalesce(orvane_json_str(new.TPARQUIVOCOBRANCA),'')||'"';
  IF(new.DSINSTRUCAOBOLETA IS NOT NULL)THEN c=c||',"DSINSTRUCAOBOLETA":"'||coalesce(orvane_json_str(new.DSINSTRUCAOBOLETA),'')||'"';
  IF(new.DSINSTRUCAO1 IS NOT NULL)THEN c=c||',"DSINSTRUCAO1":"'||coalesce(orvane_json_str(new.DSINSTRUCAO1),'')||'"';
  IF(new.DSINSTRUCAO2 IS NOT NULL)THEN c=c||',"DSINSTRUCAO2":"'||coalesce(orvane_json_str(new.DSINSTRUCAO2),'')||'"';
  IF(new.DSESPECIE IS NOT NULL)THEN c=c||',"DSESPECIE":"'||coalesce(orvane_json_str(new.DSESPECIE),'')||'"';
  IF(new.BOACEITE IS NOT NULL)THEN c=c||',"BOACEITE":"'||coalesce(orvane_json_str(new.BOACEITE),'')||'"';
  IF(new.CDCEDENTE IS NOT NULL)THEN c=c||',"CDCEDENTE":"'||coalesce(orvane_json_str(new.CDCEDENTE),'')||'"';
  IF(new.DSMODALIDADE IS NOT NULL)THEN c=c||',"DSMODALIDADE":"'||coalesce(orvane_json_str(new.DSMODALIDADE),'')||'"';
  IF(new.DSLOCALPAGAMENTO IS NOT NULL)THEN c=c||',"DSLOCALPAGAMENTO":"'||coalesce(orvane_json_str(new.DSLOCALPAGAMENTO),'')||'"';
  IF(new.DSPATHREMESSA IS NOT NULL)THEN c=c||',"DSPATHREMESSA":"'||coalesce(orvane_json_str(new.DSPATHREMESSA),'')||'"';
  IF(new.BODESPESARETORNOLIQUIDADO IS NOT NULL)THEN c=c||',"BODESPESARETORNOLIQUIDADO":"'||coalesce(orvane_json_str(new.BODESPESARETORNOLIQUIDADO),'')||'"';
  IF(new.NUDIASPROTESTO IS NOT NULL)THEN c=c||',"NUDIASPROTESTO":"'||coalesce(new.NUDIASPROTESTO,'')||'"';
  IF(new.BOATIVADO IS NOT NULL)THEN c=c||',"BOATIVADO":"'||coalesce(orvane_json_str(new.BOATIVADO),'')||'"';
  IF(new.DSBOLETOCARNE IS NOT NULL)THEN c=c||',"DSBOLETOCARNE":"'||coalesce(orvane_json_str(new.DSBOLETOCARNE),'')||'"';
  IF(new.DSBOLETO IS NOT NULL)THEN c=c||',"DSBOLETO":"'||coalesce(orvane_json_str(new.DSBOLETO),'')||'"';
  IF(new.DSBOLETOFATURA IS NOT NULL)THEN c=c||',"DSBOLETOFATURA":"'||coalesce(orvane_json_str(new.DSBOLETOFATURA),'')||'"';
  IF(new.DSBOLETOFR IS NOT NULL)THEN c=c||',"DSBOLETOFR":"'||coalesce(orvane_json_str(new.DSBOLETOFR),'')||'"';
  IF(new.NUCARTEIRAREMESSA IS NOT NULL)THEN c=c||',"NUCARTEIRAREMESSA":"'||coalesce(orvane_json_str(new.NUCARTEIRAREMESSA),'')||'"';
  IF(new.DSCLIENTEID IS NOT NULL)THEN c=c||',"DSCLIENTEID":"'||coalesce(orvane_json_str(new.DSCLIENTEID),'')||'"';
  IF(new.DSCLIENTSECRET IS NOT NULL)THEN c=c||',"DSCLIENTSECRET":"'||coalesce(orvane_json_str(new.DSCLIENTSECRET),'')||'"';
  IF(new.DSKEYUSER IS NOT NULL)THEN c=c||',"DSKEYUSER":"'||coalesce(orvane_json_str(new.DSKEYUSER),'')||'"';
  IF(new.DSSCOPE IS NOT NULL)THEN c=c||',"DSSCOPE":"'||coalesce(orvane_json_str(new.DSSCOPE),'')||'"';
  IF(new.BOINDICADORPIX IS NOT NULL)THEN c=c||',"BOINDICADORPIX":"'||coalesce(orvane_json_str(new.BOINDICADORPIX),'')||'"';
  IF(new.BOINDICADOREMAIL IS NOT NULL)THEN c=c||',"BOINDICADOREMAIL":"'||coalesce(orvane_json_str(new.BOINDICADOREMAIL),'')||'"';
  IF(new.BOINDICADORSMS IS NOT NULL)THEN c=c||',"BOINDICADORSMS":"'||coalesce(orvane_json_str(new.BOINDICADORSMS),'')||'"';
  IF(new.DSPIXCHAVE IS NOT NULL)THEN c=c||',"DSPIXCHAVE":"'||coalesce(orvane_json_str(new.DSPIXCHAVE),'')||'"';
  IF(new.DSARQUIVOCRT IS NOT NULL)THEN c=c||',"DSARQUIVOCRT":"'||coalesce(orvane_json_str(new.DSARQUIVOCRT),'')||'"';
  IF(new.DSARQUIVOKEY IS NOT NULL)THEN c=c||',"DSARQUIVOKEY":"'||coalesce(orvane_json_str(new.DSARQUIVOKEY),'')||'"';
  IF(new.DSCERTIFICADO IS NOT NULL)THEN c=c||',"DSCERTIFICADO":"'||coalesce(orvane_json_str(new.DSCERTIFICADO),'')||'"';
  IF(new.DSCHAVEPRIVADA IS NOT NULL)THEN c=c||',"DSCHAVEPRIVADA":"'||coalesce(orvane_json_str(new.DSCHAVEPRIVADA),'')||'"';
  IF(new.DSVERSAODF IS NOT NULL)THEN c=c||',"DSVERSAODF":"'||coalesce(orvane_json_str(new.DSVERSAODF),'')||'"';
  IF(new.TIMEOUT IS NOT NULL)THEN c=c||',"TIMEOUT":"'||coalesce(new.TIMEOUT,'')||'"';
  IF(new.CDUSUARIOI IS NOT NULL)THEN c=c||',"CDUSUARIOI":"'||coalesce(new.CDUSUARIOI,'')||'"';
  IF(new.CDUSUARIOA IS NOT NULL)THEN c=c||',"CDUSUARIOA":"'||coalesce(new.CDUSUARIOA,'')||'"';
  IF(new.CDCOMPUTADORI IS NOT NULL)THEN c=c||',"CDCOMPUTADORI":"'||coalesce(new.CDCOMPUTADORI,'')||'"';
  IF(new.CDCOMPUTADORA IS NOT NULL)THEN c=c||',"CDCOMPUTADORA":"'||coalesce(new.CDCOMPUTADORA,'')||'"';
  IF(new.TSINCLUSAO IS NOT NULL)THEN c=c||',"TSINCLUSAO":"'||coalesce(new.TSINCLUSAO,'')||'"';
  IF(new.TSALTERACAO IS NOT NULL)THEN c=c||',"TSALTERACAO":"'||coalesce(new.TSALTERACAO,'')||'"';
  q='{"setboleto":{'||SUBSTRING(:C FROM 2)||'}}';
  insert into LOGsetboleto(cdempresa,CDsetboleto,USULOGIN,OPERACAO,SQL_Script,nuversao,tslog)VALUES(new.cdempresa,new.CDsetboleto,user,'I',:Q,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  IF((new.DSCERTIFICADO is not null) and (trim(new.DSCERTIFICADO)<>'')) THEN
  BEGIN
    V='CDEMPRESA='||new.CDEMPRESA||' and CDsetboleto='||new.CDsetboleto;
    q='UPDATE setboleto SET DSCERTIFICADO=:BLOB ';
    IF(V<>'')THEN
      Q=Q||' WHERE '||V;
    insert into logsetboleto(cdempresa,CDsetboleto,USULOGIN,OPERACAO,SQL_Script,Blob_field,nuversao,tslog)VALUES(new.cdempresa,new.CDsetboleto,user,'B',:Q,new.DSCERTIFICADO,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  END
  IF((new.DSCHAVEPRIVADA is not null) and (trim(new.DSCHAVEPRIVADA)<>'')) THEN
  BEGIN
    V='CDEMPRESA='||new.CDEMPRESA||' and CDsetboleto='||new.CDsetboleto;
    q='UPDATE setboleto SET DSCHAVEPRIVADA=:BLOB ';
    IF(V<>'')THEN
      Q=Q||' WHERE '||V;
    insert into logsetboleto(cdempresa,CDsetboleto,USULOGIN,OPERACAO,SQL_Script,Blob_field,nuversao,tslog)VALUES(new.cdempresa,new.CDsetboleto,user,'B',:Q,new.DSCHAVEPRIVADA,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  END
END^

CREATE OR ALTER trigger setboleto_aD9 for setboleto
active after delete position 9
AS
  DECLARE VARIABLE C BLOB SUB_TYPE TEXT;
  DECLARE VARIABLE V BLOB SUB_TYPE TEXT;
  DECLARE VARIABLE Q BLOB SUB_TYPE TEXT;
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM empresa WHERE cdempresa=old.cdempresa AND bologsetboleto='S')) THEN EXIT;
  c='';
  IF(old.CDEMPRESA IS NOT NULL)THEN c=c||',"CDEMPRESA":"'||coalesce(old.CDEMPRESA,'')||'"';
  IF(old.CDSETBOLETO IS NOT NULL)THEN c=c||',"CDSETBOLETO":"'||coalesce(old.CDSETBOLETO,'')||'"';
  IF(old.CDCONTA IS NOT NULL)THEN c=c||',"CDCONTA":"'||coalesce(old.CDCONTA,'')||'"';
  IF(old.CDSETBOLETORESPEMISSAO IS NOT NULL)THEN c=c||',"CDSETBOLETORESPEMISSAO":"'||coalesce(old.CDSETBOLETORESPEMISSAO,'')||'"';
  IF(old.CDSETBOLETOCARACTITULO IS NOT NULL)THEN c=c||',"CDSETBOLETOCARACTITULO":"'||coalesce(old.CDSETBOLETOCARACTITULO,'')||'"';
  IF(old.CDTPCARTEIRABOLETO IS NOT NULL)THEN c=c||',"CDTPCARTEIRABOLETO":"'||coalesce(old.CDTPCARTEIRABOLETO,'')||'"';
  IF(old.CDTIPOCHAVEPIX IS NOT NULL)THEN c=c||',"CDTIPOCHAVEPIX":"'||coalesce(old.CDTIPOCHAVEPIX,'')||'"';
  IF(old.CDTIPOAMBIENTEWSBOLETO IS NOT NULL)THEN c=c||',"CDTIPOAMBIENTEWSBOLETO":"'||coalesce(old.CDTIPOAMBIENTEWSBOLETO,'')||'"';
  IF(old.CDSSLHTTPLIBBOLETO IS NOT NULL)THEN c=c||',"CDSSLHTTPLIBBOLETO":"'||coalesce(old.CDSSLHTTPLIBBOLETO,'')||'"';
  IF(old.NMSETBOLETO IS NOT NULL)THEN c=c||',"NMSETBOLETO":"'||coalesce(orvane_json_str(old.NMSETBOLETO),'')||'"';
  IF(old.NUBOLETA IS NOT NULL)THEN c=c||',"NUBOLETA":"'||coalesce(old.NUBOLETA,'')||'"';
  IF(old.NUCARTEIRA IS NOT NULL)THEN c=c||',"NUCARTEIRA":"'||coalesce(orvane_json_str(old.NUCARTEIRA),'')||'"';
  IF(old.NUCONVENIO IS NOT NULL)THEN c=c||',"NUCONVENIO":"'||coalesce(orvane_json_str(old.NUCONVENIO),'')||'"';
  IF(old.NUREMESSA IS NOT NULL)THEN c=c||',"NUREMESSA":"'||coalesce(old.NUREMESSA,'')||'"';
  IF(old.TPARQUIVOCOBRANCA IS NOT NULL)THEN c=c||',"TPARQUIVOCOBRANCA":"'||coalesce(orvane_json_str(old.TPARQUIVOCOBRANCA),'')||'"';
  IF(old.DSINSTRUCAOBOLETA IS NOT NULL)THEN c=c||',"DSINSTRUCAOBOLETA":"'||coalesce(orvane_json_str(old.DSINSTRUCAOBOLETA),'')||'"';
  IF(old.DSINSTRUCAO1 IS NOT NULL)THEN c=c||',"DSINSTRUCAO1":"'||coalesce(orvane_json_str(old.DSINSTRUCAO1),'')||'"';
  IF(old.DSINSTRUCAO2 IS NOT NULL)THEN c=c||',"DSINSTRUCAO2":"'||coalesce(orvane_json_str(old.DSINSTRUCAO2),'')||'"';
  IF(old.DSESPECIE IS NOT NULL)THEN c=c||',"DSESPECIE":"'||coalesce(orvane_json_str(old.DSESPECIE),'')||'"';
  IF(old.BOACEITE IS NOT NULL)THEN c=c||',"BOACEITE":"'||coalesce(orvane_json_str(old.BOACEITE),'')||'"';
  IF(old.CDCEDENTE IS NOT NULL)THEN c=c||',"CDCEDENTE":"'||coalesce(orvane_json_str(old.CDCEDENTE),'')||'"';
  IF(old.DSMODALIDADE IS NOT NULL)THEN c=c||',"DSMODALIDADE":"'||coalesce(orvane_json_str(old.DSMODALIDADE),'')||'"';
  IF(old.DSLOCALPAGAMENTO IS NOT NULL)THEN c=c||',"DSLOCALPAGAMENTO":"'||coalesce(orvane_json_str(old.DSLOCALPAGAMENTO),'')||'"';
  IF(old.DSPATHREMESSA IS NOT NULL)THEN c=c||',"DSPATHREMESSA":"'||coalesce(orvane_json_str(old.DSPATHREMESSA),'')||'"';
  IF(old.BODESPESARETORNOLIQUIDADO IS NOT NULL)THEN c=c||',"BODESPESARETORNOLIQUIDADO":"'||coalesce(orvane_json_str(old.BODESPESARETORNOLIQUIDADO),'')||'"';
  IF(old.NUDIASPROTESTO IS NOT NULL)THEN c=c||',"NUDIASPROTESTO":"'||coalesce(old.NUDIASPROTESTO,'')||'"';
  IF(old.BOATIVADO IS NOT NULL)THEN c=c||',"BOATIVADO":"'||coalesce(orvane_json_str(old.BOATIVADO),'')||'"';
  IF(old.DSBOLETOCARNE IS NOT NULL)THEN c=c||',"DSBOLETOCARNE":"'||coalesce(orvane_json_str(old.DSBOLETOCARNE),'')||'"';
  IF(old.DSBOLETO IS NOT NULL)THEN c=c||',"DSBOLETO":"'||coalesce(orvane_json_str(old.DSBOLETO),'')||'"';
  IF(old.DSBOLETOFATURA IS NOT NULL)THEN c=c||',"DSBOLETOFATURA":"'||coalesce(orvane_json_str(old.DSBOLETOFATURA),'')||'"';
  IF(old.DSBOLETOFR IS NOT NULL)THEN c=c||',"DSBOLETOFR":"'||coalesce(orvane_json_str(old.DSBOLETOFR),'')||'"';
  IF(old.NUCARTEIRAREMESSA IS NOT NULL)THEN c=c||',"NUCARTEIRAREMESSA":"'||coalesce(orvane_json_str(old.NUCARTEIRAREMESSA),'')||'"';
  IF(old.DSCLIENTEID IS NOT NULL)THEN c=c||',"DSCLIENTEID":"'||coalesce(orvane_json_str(old.DSCLIENTEID),'')||'"';
  IF(old.DSCLIENTSECRET IS NOT NULL)THEN c=c||',"DSCLIENTSECRET":"'||coalesce(orvane_json_str(old.DSCLIENTSECRET),'')||'"';
  IF(old.DSKEYUSER IS NOT NULL)THEN c=c||',"DSKEYUSER":"'||coalesce(orvane_json_str(old.DSKEYUSER),'')||'"';
  IF(old.DSSCOPE IS NOT NULL)THEN c=c||',"DSSCOPE":"'||coalesce(orvane_json_str(old.DSSCOPE),'')||'"';
  IF(old.BOINDICADORPIX IS NOT NULL)THEN c=c||',"BOINDICADORPIX":"'||coalesce(orvane_json_str(old.BOINDICADORPIX),'')||'"';
  IF(old.BOINDICADOREMAIL IS NOT NULL)THEN c=c||',"BOINDICADOREMAIL":"'||coalesce(orvane_json_str(old.BOINDICADOREMAIL),'')||'"';
  IF(old.BOINDICADORSMS IS NOT NULL)THEN c=c||',"BOINDICADORSMS":"'||coalesce(orvane_json_str(old.BOINDICADORSMS),'')||'"';
  IF(old.DSPIXCHAVE IS NOT NULL)THEN c=c||',"DSPIXCHAVE":"'||coalesce(orvane_json_str(old.DSPIXCHAVE),'')||'"';
  IF(old.DSARQUIVOCRT IS NOT NULL)THEN c=c||',"DSARQUIVOCRT":"'||coalesce(orvane_json_str(old.DSARQUIVOCRT),'')||'"';
  IF(old.DSARQUIVOKEY IS NOT NULL)THEN c=c||',"DSARQUIVOKEY":"'||coalesce(orvane_json_str(old.DSARQUIVOKEY),'')||'"';
  IF(old.DSCERTIFICADO IS NOT NULL)THEN c=c||',"DSCERTIFICADO":"'||coalesce(orvane_json_str(old.DSCERTIFICADO),'')||'"';
  IF(old.DSCHAVEPRIVADA IS NOT NULL)THEN c=c||',"DSCHAVEPRIVADA":"'||coalesce(orvane_json_str(old.DSCHAVEPRIVADA),'')||'"';
  IF(old.DSVERSAODF IS NOT NULL)THEN c=c||',"DSVERSAODF":"'||coalesce(orvane_json_str(old.DSVERSAODF),'')||'"';
  IF(old.TIMEOUT IS NOT NULL)THEN c=c||',"TIMEOUT":"'||coalesce(old.TIMEOUT,'')||'"';
  IF(old.CDUSUARIOI IS NOT NULL)THEN c=c||',"CDUSUARIOI":"'||coalesce(old.CDUSUARIOI,'')||'"';
  IF(old.CDUSUARIOA IS NOT NULL)THEN c=c||',"CDUSUARIOA":"'||coalesce(old.CDUSUARIOA,'')||'"';
  IF(old.CDCOMPUTADORI IS NOT NULL)THEN c=c||',"CDCOMPUTADORI":"'||coalesce(old.CDCOMPUTADORI,'')||'"';
  IF(old.CDCOMPUTADORA IS NOT NULL)THEN c=c||',"CDCOMPUTADORA":"'||coalesce(old.CDCOMPUTADORA,'')||'"';
  IF(old.TSINCLUSAO IS NOT NULL)THEN c=c||',"TSINCLUSAO":"'||coalesce(old.TSINCLUSAO,'')||'"';
  IF(old.TSALTERACAO IS NOT NULL)THEN c=c||',"TSALTERACAO":"'||coalesce(old.TSALTERACAO,'')||'"';
  q='{"setboleto":{'||SUBSTRING(:C FROM 2)||'}}';
  insert into LOGsetboleto(cdempresa,CDsetboleto,USULOGIN,OPERACAO,SQL_Script,nuversao,tslog)VALUES(old.cdempresa,old.CDsetboleto,user,'D',:Q,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  IF((old.DSCERTIFICADO is not null) and (trim(old.DSCERTIFICADO)<>'')) THEN
  BEGIN
    V='CDEMPRESA='||old.CDEMPRESA||' and CDsetboleto='||old.CDsetboleto;
    q='UPDATE setboleto SET DSCERTIFICADO=:BLOB ';
    IF(V<>'')THEN
      Q=Q||' WHERE '||V;
    insert into logsetboleto(cdempresa,CDsetboleto,USULOGIN,OPERACAO,SQL_Script,Blob_field,nuversao,tslog)VALUES(old.cdempresa,old.CDsetboleto,user,'B',:Q,old.DSCERTIFICADO,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  END
  IF((old.DSCHAVEPRIVADA is not null) and (trim(old.DSCHAVEPRIVADA)<>'')) THEN
  BEGIN
    V='CDEMPRESA='||old.CDEMPRESA||' and CDsetboleto='||old.CDsetboleto;
    q='UPDATE setboleto SET DSCHAVEPRIVADA=:BLOB ';
    IF(V<>'')THEN
      Q=Q||' WHERE '||V;
    insert into logsetboleto(cdempresa,CDsetboleto,USULOGIN,OPERACAO,SQL_Script,Blob_field,nuversao,tslog)VALUES(old.cdempresa,old.CDsetboleto,user,'B',:Q,old.DSCHAVEPRIVADA,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  END
END^

CREATE OR ALTER trigger setboleto_au9 for setboleto
active after update position 0
AS
  DECLARE VARIABLE C BLOB SUB_TYPE TEXT;
  DECLARE VARIABLE V BLOB SUB_TYPE TEXT;
  DECLARE VARIABLE Q BLOB SUB_TYPE TEXT;
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM empresa WHERE cdempresa=new.cdempresa AND bologsetboleto='S')) THEN EXIT;
  c = '';
 c=c||',"CDEMPRESA":"'||coalesce(new.CDEMPRESA,'')||'"';
 c=c||',"CDSETBOLETO":"'||coalesce(new.CDSETBOLETO,'')||'"';
  IF(coalesce(NEW.CDCONTA,0)<>coalesce(OLD.CDCONTA,0)) THEN c=c||',"CDCONTA":"'||coalesce(new.CDCONTA,'')||'"';
  IF(coalesce(NEW.CDSETBOLETORESPEMISSAO,0)<>coalesce(OLD.CDSETBOLETORESPEMISSAO,0)) THEN c=c||',"CDSETBOLETORESPEMISSAO":"'||coalesce(new.CDSETBOLETORESPEMISSAO,'')||'"';
  IF(coalesce(NEW.CDSETBOLETOCARACTITULO,0)<>coalesce(OLD.CDSETBOLETOCARACTITULO,0)) THEN c=c||',"CDSETBOLETOCARACTITULO":"'||coalesce(new.CDSETBOLETOCARACTITULO,'')||'"';
  IF(coalesce(NEW.CDTPCARTEIRABOLETO,0)<>coalesce(OLD.CDTPCARTEIRABOLETO,0)) THEN c=c||',"CDTPCARTEIRABOLETO":"'||coalesce(new.CDTPCARTEIRABOLETO,'')||'"';
  IF(coalesce(NEW.CDTIPOCHAVEPIX,0)<>coalesce(OLD.CDTIPOCHAVEPIX,0)) THEN c=c||',"CDTIPOCHAVEPIX":"'||coalesce(new.CDTIPOCHAVEPIX,'')||'"';
  IF(coalesce(NEW.CDTIPOAMBIENTEWSBOLETO,0)<>coalesce(OLD.CDTIPOAMBIENTEWSBOLETO,0)) THEN c=c||',"CDTIPOAMBIENTEWSBOLETO":"'||coalesce(new.CDTIPOAMBIENTEWSBOLETO,'')||'"';
  IF(coalesce(NEW.CDSSLHTTPLIBBOLETO,0)<>coalesce(OLD.CDSSLHTTPLIBBOLETO,0)) THEN c=c||',"CDSSLHTTPLIBBOLETO":"'||coalesce(new.CDSSLHTTPLIBBOLETO,'')||'"';
  IF(coalesce(NEW.NMSETBOLETO,'')<>coalesce(OLD.NMSETBOLETO,'')) THEN c=c||',"NMSETBOLETO":"'||coalesce(orvane_json_str(new.NMSETBOLETO),'')||'"';
  IF(coalesce(NEW.NUBOLETA,0)<>coalesce(OLD.NUBOLETA,0)) THEN c=c||',"NUBOLETA":"'||coalesce(new.NUBOLETA,'')||'"';
  IF(coalesce(NEW.NUCARTEIRA,'')<>coalesce(OLD.NUCARTEIRA,'')) THEN c=c||',"NUCARTEIRA":"'||coalesce(orvane_json_str(new.NUCARTEIRA),'')||'"';
  IF(coalesce(NEW.NUCONVENIO,'')<>coalesce(OLD.NUCONVENIO,'')) THEN c=c||',"NUCONVENIO":"'||coalesce(orvane_json_str(new.NUCONVENIO),'')||'"';
  IF(coalesce(NEW.NUREMESSA,0)<>coalesce(OLD.NUREMESSA,0)) THEN c=c||',"NUREMESSA":"'||coalesce(new.NUREMESSA,'')||'"';
  IF(coalesce(NEW.TPARQUIVOCOBRANCA,'')<>coalesce(OLD.TPARQUIVOCOBRANCA,'')) THEN c=c||',"TPARQUIVOCOBRANCA":"'||coalesce(orvane_json_str(new.TPARQUIVOCOBRANCA),'')||'"';
  IF(coalesce(NEW.DSINSTRUCAOBOLETA,'')<>coalesce(OLD.DSINSTRUCAOBOLETA,'')) THEN c=c||',"DSINSTRUCAOBOLETA":"'||coalesce(orvane_json_str(new.DSINSTRUCAOBOLETA),'')||'"';
  IF(coalesce(NEW.DSINSTRUCAO1,'')<>coalesce(OLD.DSINSTRUCAO1,'')) THEN c=c||',"DSINSTRUCAO1":"'||coalesce(orvane_json_str(new.DSINSTRUCAO1),'')||'"';
  IF(coalesce(NEW.DSINSTRUCAO2,'')<>coalesce(OLD.DSINSTRUCAO2,'')) THEN c=c||',"DSINSTRUCAO2":"'||coalesce(orvane_json_str(new.DSINSTRUCAO2),'')||'"';
  IF(coalesce(NEW.DSESPECIE,'')<>coalesce(OLD.DSESPECIE,'')) THEN c=c||',"DSESPECIE":"'||coalesce(orvane_json_str(new.DSESPECIE),'')||'"';
  IF(coalesce(NEW.BOACEITE,'')<>coalesce(OLD.BOACEITE,'')) THEN c=c||',"BOACEITE":"'||coalesce(orvane_json_str(new.BOACEITE),'')||'"';
  IF(coalesce(NEW.CDCEDENTE,'')<>coalesce(OLD.CDCEDENTE,'')) THEN c=c||',"CDCEDENTE":"'||coalesce(orvane_json_str(new.CDCEDENTE),'')||'"';
  IF(coalesce(NEW.DSMODALIDADE,'')<>coalesce(OLD.DSMODALIDADE,'')) THEN c=c||',"DSMODALIDADE":"'||coalesce(orvane_json_str(new.DSMODALIDADE),'')||'"';
  IF(coalesce(NEW.DSLOCALPAGAMENTO,'')<>coalesce(OLD.DSLOCALPAGAMENTO,'')) THEN c=c||',"DSLOCALPAGAMENTO":"'||coalesce(orvane_json_str(new.DSLOCALPAGAMENTO),'')||'"';
  IF(coalesce(NEW.DSPATHREMESSA,'')<>coalesce(OLD.DSPATHREMESSA,'')) THEN c=c||',"DSPATHREMESSA":"'||coalesce(orvane_json_str(new.DSPATHREMESSA),'')||'"';
  IF(coalesce(NEW.BODESPESARETORNOLIQUIDADO,'')<>coalesce(OLD.BODESPESARETORNOLIQUIDADO,'')) THEN c=c||',"BODESPESARETORNOLIQUIDADO":"'||coalesce(orvane_json_str(new.BODESPESARETORNOLIQUIDADO),'')||'"';
  IF(coalesce(NEW.NUDIASPROTESTO,0)<>coalesce(OLD.NUDIASPROTESTO,0)) THEN c=c||',"NUDIASPROTESTO":"'||coalesce(new.NUDIASPROTESTO,'')||'"';
  IF(coalesce(NEW.BOATIVADO,'')<>coalesce(OLD.BOATIVADO,'')) THEN c=c||',"BOATIVADO":"'||coalesce(orvane_json_str(new.BOATIVADO),'')||'"';
  IF(coalesce(NEW.DSBOLETOCARNE,'')<>coalesce(OLD.DSBOLETOCARNE,'')) THEN c=c||',"DSBOLETOCARNE":"'||coalesce(orvane_json_str(new.DSBOLETOCARNE),'')||'"';
  IF(coalesce(NEW.DSBOLETO,'')<>coalesce(OLD.DSBOLETO,'')) THEN c=c||',"DSBOLETO":"'||coalesce(orvane_json_str(new.DSBOLETO),'')||'"';
  IF(coalesce(NEW.DSBOLETOFATURA,'')<>coalesce(OLD.DSBOLETOFATURA,'')) THEN c=c||',"DSBOLETOFATURA":"'||coalesce(orvane_json_str(new.DSBOLETOFATURA),'')||'"';
  IF(coalesce(NEW.DSBOLETOFR,'')<>coalesce(OLD.DSBOLETOFR,'')) THEN c=c||',"DSBOLETOFR":"'||coalesce(orvane_json_str(new.DSBOLETOFR),'')||'"';
  IF(coalesce(NEW.NUCARTEIRAREMESSA,'')<>coalesce(OLD.NUCARTEIRAREMESSA,'')) THEN c=c||',"NUCARTEIRAREMESSA":"'||coalesce(orvane_json_str(new.NUCARTEIRAREMESSA),'')||'"';
  IF(coalesce(NEW.DSCLIENTEID,'')<>coalesce(OLD.DSCLIENTEID,'')) THEN c=c||',"DSCLIENTEID":"'||coalesce(orvane_json_str(new.DSCLIENTEID),'')||'"';
  IF(coalesce(NEW.DSCLIENTSECRET,'')<>coalesce(OLD.DSCLIENTSECRET,'')) THEN c=c||',"DSCLIENTSECRET":"'||coalesce(orvane_json_str(new.DSCLIENTSECRET),'')||'"';
  IF(coalesce(NEW.DSKEYUSER,'')<>coalesce(OLD.DSKEYUSER,'')) THEN c=c||',"DSKEYUSER":"'||coalesce(orvane_json_str(new.DSKEYUSER),'')||'"';
  IF(coalesce(NEW.DSSCOPE,'')<>coalesce(OLD.DSSCOPE,'')) THEN c=c||',"DSSCOPE":"'||coalesce(orvane_json_str(new.DSSCOPE),'')||'"';
  IF(coalesce(NEW.BOINDICADORPIX,'')<>coalesce(OLD.BOINDICADORPIX,'')) THEN c=c||',"BOINDICADORPIX":"'||coalesce(orvane_json_str(new.BOINDICADORPIX),'')||'"';
  IF(coalesce(NEW.BOINDICADOREMAIL,'')<>coalesce(OLD.BOINDICADOREMAIL,'')) THEN c=c||',"BOINDICADOREMAIL":"'||coalesce(orvane_json_str(new.BOINDICADOREMAIL),'')||'"';
  IF(coalesce(NEW.BOINDICADORSMS,'')<>coalesce(OLD.BOINDICADORSMS,'')) THEN c=c||',"BOINDICADORSMS":"'||coalesce(orvane_json_str(new.BOINDICADORSMS),'')||'"';
  IF(coalesce(NEW.DSPIXCHAVE,'')<>coalesce(OLD.DSPIXCHAVE,'')) THEN c=c||',"DSPIXCHAVE":"'||coalesce(orvane_json_str(new.DSPIXCHAVE),'')||'"';
  IF(coalesce(NEW.DSARQUIVOCRT,'')<>coalesce(OLD.DSARQUIVOCRT,'')) THEN c=c||',"DSARQUIVOCRT":"'||coalesce(orvane_json_str(new.DSARQUIVOCRT),'')||'"';
  IF(coalesce(NEW.DSARQUIVOKEY,'')<>coalesce(OLD.DSARQUIVOKEY,'')) THEN c=c||',"DSARQUIVOKEY":"'||coalesce(orvane_json_str(new.DSARQUIVOKEY),'')||'"';
  IF(coalesce(NEW.DSCERTIFICADO,'')<>coalesce(OLD.DSCERTIFICADO,'')) THEN c=c||',"DSCERTIFICADO":"'||coalesce(orvane_json_str(new.DSCERTIFICADO),'')||'"';
  IF(coalesce(NEW.DSCHAVEPRIVADA,'')<>coalesce(OLD.DSCHAVEPRIVADA,'')) THEN c=c||',"DSCHAVEPRIVADA":"'||coalesce(orvane_json_str(new.DSCHAVEPRIVADA),'')||'"';
  IF(coalesce(NEW.DSVERSAODF,'')<>coalesce(OLD.DSVERSAODF,'')) THEN c=c||',"DSVERSAODF":"'||coalesce(orvane_json_str(new.DSVERSAODF),'')||'"';
  IF(coalesce(NEW.TIMEOUT,0)<>coalesce(OLD.TIMEOUT,0)) THEN c=c||',"TIMEOUT":"'||coalesce(new.TIMEOUT,'')||'"';
  IF(coalesce(NEW.CDUSUARIOI,0)<>coalesce(OLD.CDUSUARIOI,0)) THEN c=c||',"CDUSUARIOI":"'||coalesce(new.CDUSUARIOI,'')||'"';
  IF(coalesce(NEW.CDUSUARIOA,0)<>coalesce(OLD.CDUSUARIOA,0)) THEN c=c||',"CDUSUARIOA":"'||coalesce(new.CDUSUARIOA,'')||'"';
  IF(coalesce(NEW.CDCOMPUTADORI,0)<>coalesce(OLD.CDCOMPUTADORI,0)) THEN c=c||',"CDCOMPUTADORI":"'||coalesce(new.CDCOMPUTADORI,'')||'"';
  IF(coalesce(NEW.CDCOMPUTADORA,0)<>coalesce(OLD.CDCOMPUTADORA,0)) THEN c=c||',"CDCOMPUTADORA":"'||coalesce(new.CDCOMPUTADORA,'')||'"';
  IF(coalesce(NEW.TSINCLUSAO,'')<>coalesce(OLD.TSINCLUSAO,'')) THEN c=c||',"TSINCLUSAO":"'||coalesce(new.TSINCLUSAO,'')||'"';
  IF(coalesce(NEW.TSALTERACAO,'')<>coalesce(OLD.TSALTERACAO,'')) THEN c=c||',"TSALTERACAO":"'||coalesce(new.TSALTERACAO,'')||'"';
  V='CDEMPRESA='||NEW.CDEMPRESA||' and CDsetboleto='||NEW.CDsetboleto;
  q='{"setboleto":{'||SUBSTRING(:C FROM 2)||'}}';
  insert into LOGsetboleto(cdempresa,CDsetboleto,USULOGIN,OPERACAO,SQL_Script,nuversao,tslog)VALUES(old.cdempresa,OLD.CDsetboleto,user,'U',:Q,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  IF (coalesce(NEW.DSBOLETOCARNE,'')<>coalesce(OLD.DSBOLETOCARNE,'')) THEN
  BEGIN
    q='UPDATE setboleto SET DSBOLETOCARNE=:BLOB ';
    IF(V<>'')THEN
      Q=Q||' WHERE '||V;
    IF(Q<>'')THEN
      insert into LOGsetboleto(cdempresa,CDsetboleto,USULOGIN,OPERACAO,SQL_Script,Blob_field,nuversao,tslog)VALUES(old.cdempresa,OLD.CDsetboleto,user,'B',:Q,new.DSBOLETOCARNE,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  END
  IF (coalesce(NEW.DSBOLETO,'')<>coalesce(OLD.DSBOLETO,'')) THEN
  BEGIN
    q='UPDATE setboleto SET DSBOLETO=:BLOB ';
    IF(V<>'')THEN
      Q=Q||' WHERE '||V;
    IF(Q<>'')THEN
      insert into LOGsetboleto(cdempresa,CDsetboleto,USULOGIN,OPERACAO,SQL_Script,Blob_field,nuversao,tslog)VALUES(old.cdempresa,OLD.CDsetboleto,user,'B',:Q,new.DSBOLETO,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  END
  IF (coalesce(NEW.DSBOLETOFATURA,'')<>coalesce(OLD.DSBOLETOFATURA,'')) THEN
  BEGIN
    q='UPDATE setboleto SET DSBOLETOFATURA=:BLOB ';
    IF(V<>'')THEN
      Q=Q||' WHERE '||V;
    IF(Q<>'')THEN
      insert into LOGsetboleto(cdempresa,CDsetboleto,USULOGIN,OPERACAO,SQL_Script,Blob_field,nuversao,tslog)VALUES(old.cdempresa,OLD.CDsetboleto,user,'B',:Q,new.DSBOLETOFATURA,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  END
  IF (coalesce(NEW.DSBOLETOFR,'')<>coalesce(OLD.DSBOLETOFR,'')) THEN
  BEGIN
    q='UPDATE setboleto SET DSBOLETOFR=:BLOB ';
    IF(V<>'')THEN
      Q=Q||' WHERE '||V;
    IF(Q<>'')THEN
      insert into LOGsetboleto(cdempresa,CDsetboleto,USULOGIN,OPERACAO,SQL_Script,Blob_field,nuversao,tslog)VALUES(old.cdempresa,OLD.CDsetboleto,user,'B',:Q,new.DSBOLETOFR,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  END
  IF (coalesce(NEW.DSCERTIFICADO,'')<>coalesce(OLD.DSCERTIFICADO,'')) THEN
  BEGIN
    q='UPDATE setboleto SET DSCERTIFICADO=:BLOB ';
    IF(V<>'')THEN
      Q=Q||' WHERE '||V;
    IF(Q<>'')THEN
      insert into LOGsetboleto(cdempresa,CDsetboleto,USULOGIN,OPERACAO,SQL_Script,Blob_field,nuversao,tslog)VALUES(old.cdempresa,OLD.CDsetboleto,user,'B',:Q,new.DSCERTIFICADO,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  END
  IF (coalesce(NEW.DSCHAVEPRIVADA,'')<>coalesce(OLD.DSCHAVEPRIVADA,'')) THEN
  BEGIN
    q='UPDATE setboleto SET DSCHAVEPRIVADA=:BLOB ';
    IF(V<>'')THEN
      Q=Q||' WHERE '||V;
    IF(Q<>'')THEN
      insert into LOGsetboleto(cdempresa,CDsetboleto,USULOGIN,OPERACAO,SQL_Script,Blob_field,nuversao,tslog)VALUES(old.cdempresa,OLD.CDsetboleto,user,'B',:Q,new.DSCHAVEPRIVADA,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  END
END^

SET TERM ; ^

/* The settlement rows of a title, in the title's log (see the head of this
   script): the row on insert and deletion, its key, the changing user and
   the changed values on a change (the title it moved from, if any, logs the
   change too). */
SET TERM ^ ;

CREATE OR ALTER trigger baixa_aI9 for baixa
active after insert position 9
AS
  DECLARE VARIABLE C BLOB SUB_TYPE TEXT;
  DECLARE VARIABLE Q BLOB SUB_TYPE TEXT;
BEGIN
  IF (new.cdduplicata IS NULL AND new.cdautpagto IS NULL) THEN EXIT;
  c='';
  IF(new.CDBAIXA IS NOT NULL)THEN c=c||',"CDBAIXA":"'||coalesce(new.CDBAIXA,'')||'"';
  IF(new.CDDUPLICATA IS NOT NULL)THEN c=c||',"CDDUPLICATA":"'||coalesce(new.CDDUPLICATA,'')||'"';
  IF(new.CDAUTPAGTO IS NOT NULL)THEN c=c||',"CDAUTPAGTO":"'||coalesce(new.CDAUTPAGTO,'')||'"';
  IF(new.CDADNTCLIENTE IS NOT NULL)THEN c=c||',"CDADNTCLIENTE":"'||coalesce(new.CDADNTCLIENTE,'')||'"';
  IF(new.CDADNTFORNECEDOR IS NOT NULL)THEN c=c||',"CDADNTFORNECEDOR":"'||coalesce(new.CDADNTFORNECEDOR,'')||'"';
  IF(new.CDMOVBANCARIO IS NOT NULL)THEN c=c||',"CDMOVBANCARIO":"'||coalesce(new.CDMOVBANCARIO,'')||'"';
  IF(new.CDTPBAIXA IS NOT NULL)THEN c=c||',"CDTPBAIXA":"'||coalesce(new.CDTPBAIXA,'')||'"';
  IF(new.CDNEGOCIACAOENTRADA IS NOT NULL)THEN c=c||',"CDNEGOCIACAOENTRADA":"'||coalesce(new.CDNEGOCIACAOENTRADA,'')||'"';
  IF(new.CDPARCELAMENTOENTRADA IS NOT NULL)THEN c=c||',"CDPARCELAMENTOENTRADA":"'||coalesce(new.CDPARCELAMENTOENTRADA,'')||'"';
  IF(new.CDCHEQUE IS NOT NULL)THEN c=c||',"CDCHEQUE":"'||coalesce(new.CDCHEQUE,'')||'"';
  IF(new.NUBAIXA IS NOT NULL)THEN c=c||',"NUBAIXA":"'||coalesce(orvane_json_str(new.NUBAIXA),'')||'"';
  IF(new.DTBAIXA IS NOT NULL)THEN c=c||',"DTBAIXA":"'||coalesce(new.DTBAIXA,'')||'"';
  IF(new.DTAPURACAO IS NOT NULL)THEN c=c||',"DTAPURACAO":"'||coalesce(new.DTAPURACAO,'')||'"';
  IF(new.VLBAIXA IS NOT NULL)THEN c=c||',"VLBAIXA":"'||coalesce(new.VLBAIXA,'')||'"';
  IF(new.VLJURO IS NOT NULL)THEN c=c||',"VLJURO":"'||coalesce(new.VLJURO,'')||'"';
  IF(new.VLMULTA IS NOT NULL)THEN c=c||',"VLMULTA":"'||coalesce(new.VLMULTA,'')||'"';
  IF(new.VLDESCONTO IS NOT NULL)THEN c=c||',"VLDESCONTO":"'||coalesce(new.VLDESCONTO,'')||'"';
  IF(new.VLABATIMENTO IS NOT NULL)THEN c=c||',"VLABATIMENTO":"'||coalesce(new.VLABATIMENTO,'')||'"';
  IF(new.VLDEVOLUCAO IS NOT NULL)THEN c=c||',"VLDEVOLUCAO":"'||coalesce(new.VLDEVOLUCAO,'')||'"';
  IF(new.VLTARIFA IS NOT NULL)THEN c=c||',"VLTARIFA":"'||coalesce(new.VLTARIFA,'')||'"';
  IF(new.VLJUROSANTECIPACAO IS NOT NULL)THEN c=c||',"VLJUROSANTECIPACAO":"'||coalesce(new.VLJUROSANTECIPACAO,'')||'"';
  IF(new.VLCAMBIALPOSITIVO IS NOT NULL)THEN c=c||',"VLCAMBIALPOSITIVO":"'||coalesce(new.VLCAMBIALPOSITIVO,'')||'"';
  IF(new.VLCAMBIALNEGATIVO IS NOT NULL)THEN c=c||',"VLCAMBIALNEGATIVO":"'||coalesce(new.VLCAMBIALNEGATIVO,'')||'"';
  IF(new.VLLIQUIDO IS NOT NULL)THEN c=c||',"VLLIQUIDO":"'||coalesce(new.VLLIQUIDO,'')||'"';
  IF(new.VLCOMISSAO IS NOT NULL)THEN c=c||',"VLCOMISSAO":"'||coalesce(new.VLCOMISSAO,'')||'"';
  IF(new.CDUSUARIOI IS NOT NULL)THEN c=c||',"CDUSUARIOI":"'||coalesce(new.CDUSUARIOI,'')||'"';
  IF(new.CDUSUARIOA IS NOT NULL)THEN c=c||',"CDUSUARIOA":"'||coalesce(new.CDUSUARIOA,'')||'"';
  IF(new.TSINCLUSAO IS NOT NULL)THEN c=c||',"TSINCLUSAO":"'||coalesce(new.TSINCLUSAO,'')||'"';
  IF(new.TSALTERACAO IS NOT NULL)THEN c=c||',"TSALTERACAO":"'||coalesce(new.TSALTERACAO,'')||'"';
  q='{"baixa":{'||SUBSTRING(:C FROM 2)||'}}';
  IF (new.cdduplicata IS NOT NULL AND EXISTS (SELECT 1 FROM empresa WHERE cdempresa=new.cdempresa AND bologduplicata='S')) THEN
    insert into LOGduplicata(cdempresa,cdsaida,CDduplicata,USULOGIN,OPERACAO,SQL_Script,nuversao,tslog)VALUES(new.cdempresa,(select cdsaida from duplicata where cdduplicata=new.cdduplicata),new.cdduplicata,user,'I',:Q,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  IF (new.cdautpagto IS NOT NULL AND EXISTS (SELECT 1 FROM empresa WHERE cdempresa=new.cdempresa AND bologautpagto='S')) THEN
    insert into LOGautpagto(cdempresa,cdentrada,CDautpagto,USULOGIN,OPERACAO,SQL_Script,nuversao,tslog)VALUES(new.cdempresa,(select cdentrada from autpagto where cdautpagto=new.cdautpagto),new.cdautpagto,user,'I',:Q,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
END^

CREATE OR ALTER trigger baixa_au9 for baixa
active after update position 9
AS
  DECLARE VARIABLE C BLOB SUB_TYPE TEXT;
  DECLARE VARIABLE Q BLOB SUB_TYPE TEXT;
BEGIN
  IF (new.cdduplicata IS NULL AND new.cdautpagto IS NULL AND old.cdduplicata IS NULL AND old.cdautpagto IS NULL) THEN EXIT;
  c=',"CDBAIXA":"'||coalesce(new.CDBAIXA,'')||'"';
  IF(new.CDUSUARIOA IS NOT NULL)THEN c=c||',"CDUSUARIOA":"'||new.CDUSUARIOA||'"';
  IF(coalesce(NEW.CDDUPLICATA,0)<>coalesce(OLD.CDDUPLICATA,0)) THEN c=c||',"CDDUPLICATA":"'||coalesce(new.CDDUPLICATA,'')||'"';
  IF(coalesce(NEW.CDAUTPAGTO,0)<>coalesce(OLD.CDAUTPAGTO,0)) THEN c=c||',"CDAUTPAGTO":"'||coalesce(new.CDAUTPAGTO,'')||'"';
  IF(coalesce(NEW.CDADNTCLIENTE,0)<>coalesce(OLD.CDADNTCLIENTE,0)) THEN c=c||',"CDADNTCLIENTE":"'||coalesce(new.CDADNTCLIENTE,'')||'"';
  IF(coalesce(NEW.CDADNTFORNECEDOR,0)<>coalesce(OLD.CDADNTFORNECEDOR,0)) THEN c=c||',"CDADNTFORNECEDOR":"'||coalesce(new.CDADNTFORNECEDOR,'')||'"';
  IF(coalesce(NEW.CDMOVBANCARIO,0)<>coalesce(OLD.CDMOVBANCARIO,0)) THEN c=c||',"CDMOVBANCARIO":"'||coalesce(new.CDMOVBANCARIO,'')||'"';
  IF(coalesce(NEW.CDTPBAIXA,0)<>coalesce(OLD.CDTPBAIXA,0)) THEN c=c||',"CDTPBAIXA":"'||coalesce(new.CDTPBAIXA,'')||'"';
  IF(coalesce(NEW.CDNEGOCIACAOENTRADA,0)<>coalesce(OLD.CDNEGOCIACAOENTRADA,0)) THEN c=c||',"CDNEGOCIACAOENTRADA":"'||coalesce(new.CDNEGOCIACAOENTRADA,'')||'"';
  IF(coalesce(NEW.CDPARCELAMENTOENTRADA,0)<>coalesce(OLD.CDPARCELAMENTOENTRADA,0)) THEN c=c||',"CDPARCELAMENTOENTRADA":"'||coalesce(new.CDPARCELAMENTOENTRADA,'')||'"';
  IF(coalesce(NEW.CDCHEQUE,0)<>coalesce(OLD.CDCHEQUE,0)) THEN c=c||',"CDCHEQUE":"'||coalesce(new.CDCHEQUE,'')||'"';
  IF(coalesce(NEW.VLBAIXA,0)<>coalesce(OLD.VLBAIXA,0)) THEN c=c||',"VLBAIXA":"'||coalesce(new.VLBAIXA,'')||'"';
  IF(coalesce(NEW.VLJURO,0)<>coalesce(OLD.VLJURO,0)) THEN c=c||',"VLJURO":"'||coalesce(new.VLJURO,'')||'"';
  IF(coalesce(NEW.VLMULTA,0)<>coalesce(OLD.VLMULTA,0)) THEN c=c||',"VLMULTA":"'||coalesce(new.VLMULTA,'')||'"';
  IF(coalesce(NEW.VLDESCONTO,0)<>coalesce(OLD.VLDESCONTO,0)) THEN c=c||',"VLDESCONTO":"'||coalesce(new.VLDESCONTO,'')||'"';
  IF(coalesce(NEW.VLABATIMENTO,0)<>coalesce(OLD.VLABATIMENTO,0)) THEN c=c||',"VLABATIMENTO":"'||coalesce(new.VLABATIMENTO,'')||'"';
  IF(coalesce(NEW.VLDEVOLUCAO,0)<>coalesce(OLD.VLDEVOLUCAO,0)) THEN c=c||',"VLDEVOLUCAO":"'||coalesce(new.VLDEVOLUCAO,'')||'"';
  IF(coalesce(NEW.VLTARIFA,0)<>coalesce(OLD.VLTARIFA,0)) THEN c=c||',"VLTARIFA":"'||coalesce(new.VLTARIFA,'')||'"';
  IF(coalesce(NEW.VLJUROSANTECIPACAO,0)<>coalesce(OLD.VLJUROSANTECIPACAO,0)) THEN c=c||',"VLJUROSANTECIPACAO":"'||coalesce(new.VLJUROSANTECIPACAO,'')||'"';
  IF(coalesce(NEW.VLCAMBIALPOSITIVO,0)<>coalesce(OLD.VLCAMBIALPOSITIVO,0)) THEN c=c||',"VLCAMBIALPOSITIVO":"'||coalesce(new.VLCAMBIALPOSITIVO,'')||'"';
  IF(coalesce(NEW.VLCAMBIALNEGATIVO,0)<>coalesce(OLD.VLCAMBIALNEGATIVO,0)) THEN c=c||',"VLCAMBIALNEGATIVO":"'||coalesce(new.VLCAMBIALNEGATIVO,'')||'"';
  IF(coalesce(NEW.VLLIQUIDO,0)<>coalesce(OLD.VLLIQUIDO,0)) THEN c=c||',"VLLIQUIDO":"'||coalesce(new.VLLIQUIDO,'')||'"';
  IF(coalesce(NEW.VLCOMISSAO,0)<>coalesce(OLD.VLCOMISSAO,0)) THEN c=c||',"VLCOMISSAO":"'||coalesce(new.VLCOMISSAO,'')||'"';
  IF(coalesce(NEW.NUBAIXA,'')<>coalesce(OLD.NUBAIXA,'')) THEN c=c||',"NUBAIXA":"'||coalesce(orvane_json_str(new.NUBAIXA),'')||'"';
  IF(NEW.DTBAIXA IS DISTINCT FROM OLD.DTBAIXA) THEN c=c||',"DTBAIXA":"'||coalesce(new.DTBAIXA,'')||'"';
  IF(NEW.DTAPURACAO IS DISTINCT FROM OLD.DTAPURACAO) THEN c=c||',"DTAPURACAO":"'||coalesce(new.DTAPURACAO,'')||'"';
  q='{"baixa":{'||SUBSTRING(:C FROM 2)||'}}';
  IF (new.cdduplicata IS NOT NULL AND EXISTS (SELECT 1 FROM empresa WHERE cdempresa=new.cdempresa AND bologduplicata='S')) THEN
    insert into LOGduplicata(cdempresa,cdsaida,CDduplicata,USULOGIN,OPERACAO,SQL_Script,nuversao,tslog)VALUES(new.cdempresa,(select cdsaida from duplicata where cdduplicata=new.cdduplicata),new.cdduplicata,user,'U',:Q,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  IF (new.cdautpagto IS NOT NULL AND EXISTS (SELECT 1 FROM empresa WHERE cdempresa=new.cdempresa AND bologautpagto='S')) THEN
    insert into LOGautpagto(cdempresa,cdentrada,CDautpagto,USULOGIN,OPERACAO,SQL_Script,nuversao,tslog)VALUES(new.cdempresa,(select cdentrada from autpagto where cdautpagto=new.cdautpagto),new.cdautpagto,user,'U',:Q,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  IF (old.cdduplicata IS DISTINCT FROM new.cdduplicata OR old.cdautpagto IS DISTINCT FROM new.cdautpagto) THEN
  BEGIN
    IF (old.cdduplicata IS NOT NULL AND old.cdduplicata IS DISTINCT FROM new.cdduplicata AND EXISTS (SELECT 1 FROM empresa WHERE cdempresa=old.cdempresa AND bologduplicata='S')) THEN
      insert into LOGduplicata(cdempresa,cdsaida,CDduplicata,USULOGIN,OPERACAO,SQL_Script,nuversao,tslog)VALUES(old.cdempresa,(select cdsaida from duplicata where cdduplicata=old.cdduplicata),old.cdduplicata,user,'U',:Q,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
    IF (old.cdautpagto IS NOT NULL AND old.cdautpagto IS DISTINCT FROM new.cdautpagto AND EXISTS (SELECT 1 FROM empresa WHERE cdempresa=old.cdempresa AND bologautpagto='S')) THEN
      insert into LOGautpagto(cdempresa,cdentrada,CDautpagto,USULOGIN,OPERACAO,SQL_Script,nuversao,tslog)VALUES(old.cdempresa,(select cdentrada from autpagto where cdautpagto=old.cdautpagto),old.cdautpagto,user,'U',:Q,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  END
END^

CREATE OR ALTER trigger baixa_aD9 for baixa
active after delete position 9
AS
  DECLARE VARIABLE C BLOB SUB_TYPE TEXT;
  DECLARE VARIABLE Q BLOB SUB_TYPE TEXT;
BEGIN
  IF (old.cdduplicata IS NULL AND old.cdautpagto IS NULL) THEN EXIT;
  c='';
  IF(old.CDBAIXA IS NOT NULL)THEN c=c||',"CDBAIXA":"'||coalesce(old.CDBAIXA,'')||'"';
  IF(old.CDDUPLICATA IS NOT NULL)THEN c=c||',"CDDUPLICATA":"'||coalesce(old.CDDUPLICATA,'')||'"';
  IF(old.CDAUTPAGTO IS NOT NULL)THEN c=c||',"CDAUTPAGTO":"'||coalesce(old.CDAUTPAGTO,'')||'"';
  IF(old.CDADNTCLIENTE IS NOT NULL)THEN c=c||',"CDADNTCLIENTE":"'||coalesce(old.CDADNTCLIENTE,'')||'"';
  IF(old.CDADNTFORNECEDOR IS NOT NULL)THEN c=c||',"CDADNTFORNECEDOR":"'||coalesce(old.CDADNTFORNECEDOR,'')||'"';
  IF(old.CDMOVBANCARIO IS NOT NULL)THEN c=c||',"CDMOVBANCARIO":"'||coalesce(old.CDMOVBANCARIO,'')||'"';
  IF(old.CDTPBAIXA IS NOT NULL)THEN c=c||',"CDTPBAIXA":"'||coalesce(old.CDTPBAIXA,'')||'"';
  IF(old.CDNEGOCIACAOENTRADA IS NOT NULL)THEN c=c||',"CDNEGOCIACAOENTRADA":"'||coalesce(old.CDNEGOCIACAOENTRADA,'')||'"';
  IF(old.CDPARCELAMENTOENTRADA IS NOT NULL)THEN c=c||',"CDPARCELAMENTOENTRADA":"'||coalesce(old.CDPARCELAMENTOENTRADA,'')||'"';
  IF(old.CDCHEQUE IS NOT NULL)THEN c=c||',"CDCHEQUE":"'||coalesce(old.CDCHEQUE,'')||'"';
  IF(old.NUBAIXA IS NOT NULL)THEN c=c||',"NUBAIXA":"'||coalesce(orvane_json_str(old.NUBAIXA),'')||'"';
  IF(old.DTBAIXA IS NOT NULL)THEN c=c||',"DTBAIXA":"'||coalesce(old.DTBAIXA,'')||'"';
  IF(old.DTAPURACAO IS NOT NULL)THEN c=c||',"DTAPURACAO":"'||coalesce(old.DTAPURACAO,'')||'"';
  IF(old.VLBAIXA IS NOT NULL)THEN c=c||',"VLBAIXA":"'||coalesce(old.VLBAIXA,'')||'"';
  IF(old.VLJURO IS NOT NULL)THEN c=c||',"VLJURO":"'||coalesce(old.VLJURO,'')||'"';
  IF(old.VLMULTA IS NOT NULL)THEN c=c||',"VLMULTA":"'||coalesce(old.VLMULTA,'')||'"';
  IF(old.VLDESCONTO IS NOT NULL)THEN c=c||',"VLDESCONTO":"'||coalesce(old.VLDESCONTO,'')||'"';
  IF(old.VLABATIMENTO IS NOT NULL)THEN c=c||',"VLABATIMENTO":"'||coalesce(old.VLABATIMENTO,'')||'"';
  IF(old.VLDEVOLUCAO IS NOT NULL)THEN c=c||',"VLDEVOLUCAO":"'||coalesce(old.VLDEVOLUCAO,'')||'"';
  IF(old.VLTARIFA IS NOT NULL)THEN c=c||',"VLTARIFA":"'||coalesce(old.VLTARIFA,'')||'"';
  IF(old.VLJUROSANTECIPACAO IS NOT NULL)THEN c=c||',"VLJUROSANTECIPACAO":"'||coalesce(old.VLJUROSANTECIPACAO,'')||'"';
  IF(old.VLCAMBIALPOSITIVO IS NOT NULL)THEN c=c||',"VLCAMBIALPOSITIVO":"'||coalesce(old.VLCAMBIALPOSITIVO,'')||'"';
  IF(old.VLCAMBIALNEGATIVO IS NOT NULL)THEN c=c||',"VLCAMBIALNEGATIVO":"'||coalesce(old.VLCAMBIALNEGATIVO,'')||'"';
  IF(old.VLLIQUIDO IS NOT NULL)THEN c=c||',"VLLIQUIDO":"'||coalesce(old.VLLIQUIDO,'')||'"';
  IF(old.VLCOMISSAO IS NOT NULL)THEN c=c||',"VLCOMISSAO":"'||coalesce(old.VLCOMISSAO,'')||'"';
  IF(old.CDUSUARIOI IS NOT NULL)THEN c=c||',"CDUSUARIOI":"'||coalesce(old.CDUSUARIOI,'')||'"';
  IF(old.CDUSUARIOA IS NOT NULL)THEN c=c||',"CDUSUARIOA":"'||coalesce(old.CDUSUARIOA,'')||'"';
  IF(old.TSINCLUSAO IS NOT NULL)THEN c=c||',"TSINCLUSAO":"'||coalesce(old.TSINCLUSAO,'')||'"';
  IF(old.TSALTERACAO IS NOT NULL)THEN c=c||',"TSALTERACAO":"'||coalesce(old.TSALTERACAO,'')||'"';
  q='{"baixa":{'||SUBSTRING(:C FROM 2)||'}}';
  IF (old.cdduplicata IS NOT NULL AND EXISTS (SELECT 1 FROM empresa WHERE cdempresa=old.cdempresa AND bologduplicata='S')) THEN
    insert into LOGduplicata(cdempresa,cdsaida,CDduplicata,USULOGIN,OPERACAO,SQL_Script,nuversao,tslog)VALUES(old.cdempresa,(select cdsaida from duplicata where cdduplicata=old.cdduplicata),old.cdduplicata,user,'D',:Q,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
  IF (old.cdautpagto IS NOT NULL AND EXISTS (SELECT 1 FROM empresa WHERE cdempresa=old.cdempresa AND bologautpagto='S')) THEN
    insert into LOGautpagto(cdempresa,cdentrada,CDautpagto,USULOGIN,OPERACAO,SQL_Script,nuversao,tslog)VALUES(old.cdempresa,(select cdentrada from autpagto where cdautpagto=old.cdautpagto),old.cdautpagto,user,'D',:Q,(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database));
END^

SET TERM ; ^
