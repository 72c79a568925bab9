#include "exchange/HtmlHeads.h"

#include <QString>

#include "storage/ProductInfo.h"
#include "storage/TextCodec.h"

namespace vaultrix::exchange {
namespace {

// The heads are fixed texts of the program, the same in every page it has written: quotes,
// letter case and the odd stray tag included.

constexpr char kCommonStart[] =
    R"html(<html><head><meta content='text/html; charset=windows-1251' )html"
    R"html(http-equiv='Content-Type'>)html"
    R"html(<meta content='no-cache' http-equiv='Pragma'>)html"
    R"html(<meta content='sun, 28 dec 1997 00:00:01 gmt' http-equiv='expires'>)html"
    R"html(<meta content='no-cache' http-equiv='Cache-Control'>)html"
    R"html(<style>TD.pt{font:bold 120% verdana;color:#000080;vertical-align:text-center;})html"
    R"html(TD.dt{font:bold 100% verdana;color:#832CFF;vertical-align:text-center;}</style>)html";

constexpr char kPlainBeforeName[] =
    R"html(<title>&lt;Vaultrix&gt;</title></head><body><table width=100%>)html"
    R"html(<script language='Javascript'>function treeExpand(tname){)html"
    R"html(if(tname.style.display=='none'){tname.style.display='inline';})html"
    R"html(else{tname.style.display='none';}}</script>)html"
    R"html(<TD CLASS=pt>Документ создан программой )html";

constexpr char kPlainAfterName[] = R"html(<tr><td></table><br>)html";

// Up to the table of the code page's upper half, which is built below.
constexpr char kEncryptedBeforeTable[] =
    R"html(<title>&lt;Vaultrix&gt;</title>)html"
    R"html(<script language='JavaScript'>var r,pass;function treeExpand(tname){)html"
    R"html(if(tname.style.display=='none'){tname.style.display='inline';)html"
    R"html(if(tname.innerHTML==''){tname.innerHTML="<table><tr><td class='dt' colspan=2>")html"
    R"html(+rc4(tname.title,pass)+"</tr></table>";tname.title="";}})html"
    R"html(else{tname.style.display='none';}})html"
    R"html(var base64_keys=[],b2c=[],c2b=[],)html"
    R"html(base64_chars='ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=';)html"
    R"html(for(i=0;i<=64;i++){base64_keys[base64_chars.charAt(i)]=i;})html"
    R"html(for(i=0;i<128;i++){b2c[i]=String.fromCharCode(i);})html"
    R"html(t=')html";

constexpr char kEncryptedBeforeName[] =
    R"html(';for(i=128;i<256;i++){b2c[i]=t.charAt(i-128);}for(i=0;i<256;i++){c2b[b2c[i]]=i;})html"
    R"html(function base64_decode(s){var i=0,rz='',n=s.length;while(i<n){)html"
    R"html(k=base64_keys[s.charAt(i++)]<<18|base64_keys[s.charAt(i++)]<<12|)html"
    R"html(base64_keys[s.charAt(i++)]<<6|base64_keys[s.charAt(i++)];)html"
    R"html(rz+=b2c[k>>16]+b2c[k>>8&0xff]+b2c[k&0xff];})html"
    R"html(if((i=s.indexOf('='))!=-1){rz=rz.substr(0,rz.length-(n-i));}return rz;})html"
    R"html(function rc4(text,key){if((!text)||(!key)){return '';}text=base64_decode(text);)html"
    R"html(var s=[],k=[],n=key.length;)html"
    R"html(for(var i=0;i<256;i++){s[i]=i;k[i]=c2b[key.charAt(i%n)];})html"
    R"html(j=0;for(i=0;i<256;i++){j=(j+s[i]+k[i])&0xff;t=s[i];s[i]=s[j];s[j]=t;})html"
    R"html(var rz='';i=j=0;n=text.length;for(z=0;z<n;z++){i=(i+1)&0xff;j=(j+s[i])&0xff;)html"
    R"html(t=s[i];s[i]=s[j];s[j]=t;rz+=b2c[c2b[text.charAt(z)]^s[(s[i]+s[j])&0xff]];})html"
    R"html(return rz;})html"
    R"html(function decode(){document.all.redbutton.disabled='true';)html"
    R"html(first.style.display='none';)html"
    R"html(second.style.display='inline';for(i=0;i<r;i++){)html"
    R"html(eval("r"+i).innerHTML=rc4(eval("r"+i).title,pass);eval("r"+i).title='';}})html"
    R"html(function dotxt(chkd){var tmp=document.all.password.value;)html"
    R"html(ud.innerHTML='<input type="'+(!chkd?"text":"password")+'" name="password">';)html"
    R"html(document.all.password.value=tmp;})html"
    R"html(</script></head>)html"
    R"html(<body onload="first.style.display='inline';document.all.password.focus();">)html"
    R"html(<noscript><h3 align="center"><font color='red'>Включи JavaScript!</font></h3>)html"
    R"html(</noscript>)html"
    R"html(<div id='first' style='display:none'>)html"
    R"html(<table border="0" width="100%" height="100%">)html"
    R"html(<tr><td align="center" valign="middle">)html"
    R"html(<p align="center">Документ создан программой )html";

constexpr char kEncryptedAfterName[] =
    R"html(<br><br>Пароль:)html"
    R"html(<form name="form" action="javascript:decode();" )html"
    R"html(onsubmit="pass=document.all.password.value;if(!pass||!chkp()){)html"
    R"html(alert('Пароль не верный!');document.all.password.focus();return false;}">)html"
    R"html(<div id="ud"><input type="password" name="password"></div>)html"
    R"html(<input type="checkbox" onmouseup="document.all.password.focus();" )html"
    R"html(onmousedown="dotxt(this.checked);">отображать<br><br>)html"
    R"html(<input type="submit" name="redbutton" value="  ОК  ">)html"
    R"html(</form></p></td></td></tr></table>)html"
    R"html(</div><div id='second' style='display:none'>)html";

constexpr int kUpperHalfStart = 128;
constexpr char kNoBreakSpace = char(0xA0);

QByteArray cp1251(const char* utf8) { return storage::toCp1251(QString::fromUtf8(utf8)); }

// The program's name as the pages show it: a link to its page, quoted with `quote`, when it has
// one.
QByteArray productName(char quote) {
    const QByteArray name = "<b>&laquo;Vaultrix&raquo;</b>";
    if (storage::kProductPage.isEmpty()) return name;
    return "<a href=" + QByteArray(1, quote) + storage::toCp1251(storage::kProductPage.toString()) +
           quote + " target=" + quote + "_blank" + quote + ">" + name + "</a>";
}

// The script's map between characters and code page bytes: bytes 128 to 255 as themselves, so
// the browser decodes them as it decodes the page. The no-break space goes as an escape, which
// editors and browsers cannot mistake for a plain space.
QByteArray upperHalfTable() {
    QByteArray table;
    for (int code = kUpperHalfStart; code < 256; ++code) {
        if (char(code) == kNoBreakSpace)
            table += "\\xa0";
        else
            table += char(code);
    }
    return table;
}

}  // namespace

QByteArray plainPageHead() {
    return cp1251(kCommonStart) + cp1251(kPlainBeforeName) + productName('\'') +
           cp1251(kPlainAfterName);
}

QByteArray encryptedPageHead() {
    return cp1251(kCommonStart) + cp1251(kEncryptedBeforeTable) + upperHalfTable() +
           cp1251(kEncryptedBeforeName) + productName('"') + cp1251(kEncryptedAfterName);
}

}  // namespace vaultrix::exchange
