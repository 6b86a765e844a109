select l.cdativopiscofins, p.nmproduto, a.nudocumento, l.nuparcela, l.vldeducao, l.vlsaldo, l.vlbasepis, l.vlpis,
  l.vlbasecofins, l.vlcofins
from lp1aativopiscofins l
join ativopiscofins a on a.cdempresa=l.cdempresa and a.cdativopiscofins=l.cdativopiscofins
left join produto p on p.cdempresa=a.cdempresa and p.cdproduto=a.cdproduto
where l.cdlp1a=:WHERE
order by l.cdativopiscofins
