# Trainings with their participants and outside professionals: their forms.
list(APPEND HR_VIEW_SOURCES training/view/treinamento.cpp training/view/profissional.cpp)
