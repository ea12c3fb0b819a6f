# cmake -DPAGE=FILE -DOPTIONS=FILE -DOUT=FILE -P RfmManOptions.cmake
# Writes the man page PAGE to OUT with the option entries of OPTIONS in place
# of its line .\" the options
file(READ ${PAGE} page)
file(READ ${OPTIONS} options)
string(REPLACE ".\\\" the options\n" "${options}" page "${page}")
file(WRITE ${OUT} "${page}")
