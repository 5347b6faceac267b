window.greeting = 'merhaba';
