select i.dtentrada, i.nmespecie, i.nuserie, i.nudocumento, i.dtemissao, i.nuemitente, u.sguf, i.cdtpimposto, i.cdcfop, i.vlcontabil, i.vlbase, i.vlimposto, i.vlisentas, i.vloutras, i.dsobservacao
from itlp1a i
join lp1a on lp1a.cdempresa=i.cdempresa and lp1a.cdlp1a=i.cdlp1a
left join uf u on u.cduf=i.cduf
where lp1a.cdlp1a=:WHERE and i.tpsaient='S' and i.cdtpimposto in (2)
order by i.dtentrada, i.nudocumento, i.cdcfop, i.cdtpimposto
