select coalesce(i.dtentrada, i.dtemissao) dtentrada, i.nmespecie, i.nuserie, i.nudocumento, i.dtemissao, i.nuemitente, u.sguf, i.cdtpimposto, i.cdcfop, i.vlcontabil, i.vlbase, i.vlimposto, i.vlisentas, i.vloutras, i.dsobservacao
from itlp1a i
join lp1a on lp1a.cdempresa=i.cdempresa and lp1a.cdlp1a=i.cdlp1a
left join saida s on s.cdempresa=i.cdempresa and s.cdsaida=i.cdsaida
left join uf u on u.cduf=i.cduf
where i.cdempresa=:WHERE and i.cdlp1a=:WHERE2 and coalesce(nullif(i.tpsaient, ''), s.tpentsai)='E' and i.cdtpimposto in (2)
order by 1, i.nudocumento, i.cdcfop, i.cdtpimposto
