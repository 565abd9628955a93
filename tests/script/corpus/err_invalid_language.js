#language @Broken
