# Quality: the chemical heats with their elements and the quality
# certificates of report 310, and the metrology records.
list(APPEND PRODUCTION_SOURCES
  quality/model/corridaquimica.cpp
  quality/controller/corridaquimica.cpp
  quality/controller/metrologia.cpp)
list(APPEND PRODUCTION_VIEW_SOURCES
  quality/view/corridaquimica.cpp
  quality/view/metrologia.cpp)
